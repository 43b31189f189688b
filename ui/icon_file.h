#pragma once

#include <QImage>
#include <QString>

namespace Trelvo_counter2 {

// Reads the first image of an .ico file with its transparency. Qt's reader
// ignores the 1-bit mask of 24-bit icon images and shows the masked corners
// black; this applies the mask as Windows does.
QImage ReadIconImage(const QString& path);

} // namespace Trelvo_counter2
