#include "runtime_directory.h"

#include <QStandardPaths>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace Trelvo_counter2 {

bool IsPrivateRuntimeDirectory(const std::string& path, uid_t uid)
{
    // A relative path would depend on where the program was started from.
    if (path.empty() || path.front() != '/')
        return false;
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == uid
        && (status.st_mode & 0777) == 0700;
}

std::string ChooseRuntimeDirectory(const char* environmentValue, const std::string& runUserBase, uid_t uid)
{
    if (environmentValue && IsPrivateRuntimeDirectory(environmentValue, uid))
        return environmentValue;
    const std::string own = runUserBase + '/' + std::to_string(uid);
    if (IsPrivateRuntimeDirectory(own, uid))
        return own;
    return {};
}

std::string SettleRuntimeDirectory(const std::string& runUserBase)
{
    const uid_t uid = ::geteuid();
    const QByteArray environmentValue = qgetenv("XDG_RUNTIME_DIR");
    std::string directory = ChooseRuntimeDirectory(
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? environmentValue.constData() : nullptr, runUserBase, uid);
    if (directory.empty()) {
        // Qt's fallback, asked with the variable unset: given an unusable
        // value Qt would make a missing or relative directory and use that.
        qunsetenv("XDG_RUNTIME_DIR");
        directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
        if (!IsPrivateRuntimeDirectory(directory, uid))
            return {};
    }
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(directory));
    return directory;
}

} // namespace Trelvo_counter2
