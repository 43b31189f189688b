#pragma once

#include <QString>

#include <string>

namespace Trelvo_counter2 {

// Where a resource of the window's resource set lives among the program's
// compiled-in Qt resources. The set's entries ("<set>/<entry>", as
// forms::ComponentResourceManager names them) sit under ":/", each entry file
// aliased to its entry name in ui/qt/CMakeLists.txt.
inline QString ResourcePath(const std::string& fullEntryName)
{
    return QStringLiteral(":/") + QString::fromStdString(fullEntryName);
}

} // namespace Trelvo_counter2
