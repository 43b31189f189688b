#include "single_instance.h"

#include "runtime_directory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelvo_counter2 {

bool SingleInstanceMark::Acquire(const std::string& name)
{
    directory_ = SettleRuntimeDirectory();
    const std::string& directory = directory_;
    if (directory.empty()) // not even Qt's fallback is private: no mark rather than one in "/"
        return false;
    const std::string path = directory + '/' + name;
    // No link is followed and nothing but our own regular file is taken, so
    // nothing planted under the name can stand in for the mark.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()
        || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SingleInstanceMark::Release()
{
    // The file stays: removing it would let a later start lock a new file
    // while an earlier one still holds the old.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace Trelvo_counter2
