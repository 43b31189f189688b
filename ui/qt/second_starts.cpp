// The running counter's ear for its second starts on Linux: a listening
// local socket in the user's private runtime directory, non-blocking and
// watched by the event loop, so the window's thread never waits on it.
// Plain sockets under Qt's notifier: Qt's own local server would bring its
// network library into every start for this one socket.
#include "forms/second_starts.h"

#include "form_peer.h"
#include "form_window.h"
#include "second_start_connection.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Trelvo_counter2::forms {

namespace {

// More second starts at once than a person could make: the queue's length,
// and the most connections read at a time; the rest are cut.
constexpr int kMostAtOnce = 32;

// A listening socket at `path`, or -1. The caller holds the single-instance
// mark, so no other counter listens there: a socket file left at the path
// is a dead counter's, and goes.
int Listen(const std::string& path)
{
    sockaddr_un where {};
    where.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof where.sun_path)
        return -1;
    std::memcpy(where.sun_path, path.data(), path.size());
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
        ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The directory is the user's alone already; the socket is made the
    // user's alone too (by chmod: the umask is the whole process's, and the
    // work beside the window may be making files meanwhile).
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 || ::chmod(path.c_str(), 0600) != 0
        || ::listen(fd, kMostAtOnce) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class SecondStarts::Platform {
public:
    Platform(const std::string& address, std::size_t longest, std::function<void(std::string_view)> heard)
        : path_(address), longest_(longest), heard_(std::move(heard)), socket_(Listen(address))
    {
        if (socket_ < 0)
            return;
        incoming_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
        QObject::connect(incoming_.get(), &QSocketNotifier::activated, incoming_.get(), [this] { Accept(); });
    }

    ~Platform()
    {
        if (socket_ < 0)
            return;
        incoming_.reset(); // the connections, its children, with it
        ::close(socket_);
        // The mark is still held, so the file is ours to remove.
        ::unlink(path_.c_str());
    }

    bool Listening() const { return socket_ >= 0; }

private:
    void Accept()
    {
        for (;;) {
            const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (connection < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return; // EAGAIN: none waiting
            }
            // The notifier's children are the connections being read.
            if (incoming_->children().size() >= kMostAtOnce || !qt::PeerIsThisUser(connection)) {
                ::close(connection);
                continue;
            }
            new qt::SecondStartConnection(connection, longest_, heard_, incoming_.get());
        }
    }

    std::string path_;
    std::size_t longest_;
    std::function<void(std::string_view)> heard_;
    int socket_;
    std::unique_ptr<QSocketNotifier> incoming_;
};

SecondStarts::SecondStarts(const std::string& address, std::size_t longest,
                           std::function<void(std::string_view message)> heard)
    : platform_(std::make_unique<Platform>(address, longest, std::move(heard)))
{
}

SecondStarts::~SecondStarts() = default;

bool SecondStarts::Listening() const { return platform_->Listening(); }

void BringToFront(Form& form)
{
    FormWindow& window = qt::WindowOf(form);
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    form.Activate();
}

} // namespace Trelvo_counter2::forms
