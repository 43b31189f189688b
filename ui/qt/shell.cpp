#include "forms/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace Trelvo_counter2::forms {

void OpenFolder(const std::string& folder)
{
    // A file URL, so that the desktop's opener (xdg-open) gets the folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

} // namespace Trelvo_counter2::forms
