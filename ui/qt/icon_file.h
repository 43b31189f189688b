#pragma once

#include <QImage>
#include <QString>

namespace Trelvo_counter2 {

// Reads the first image of an .ico file with its transparency. Bitmap icon
// images (24 or 32 bits a pixel) are decoded here, straight from the file and
// with the 1-bit mask applied as Windows does (Qt's reader ignores the mask of
// 24-bit images and shows the masked corners black); other kinds, such as
// PNG-compressed images, go through Qt's image reader.
QImage ReadIconImage(const QString& path);

} // namespace Trelvo_counter2
