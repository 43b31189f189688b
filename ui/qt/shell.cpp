#include "forms/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace Trelvo_counter2::forms {

bool OpenFolder(const std::string& folder)
{
    // A file URL, so that the desktop's opener (xdg-open) gets the folder.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

} // namespace Trelvo_counter2::forms
