// A second start's side on Linux: one connection to the running counter's
// socket, one line written, closed. Plain sockets: the second start has no
// application object and shows nothing.
#include "forms/second_starts.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace Trelvo_counter2::forms {

namespace {

// How long a connection or the write may wait for a running counter whose
// queue of connections is full; a second start never waits longer.
constexpr suseconds_t kDeadlineMicroseconds = 500'000;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ListenerIsThisUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}

} // namespace

bool SecondStarts::Tell(const std::string& address, std::string_view message)
{
    sockaddr_un where {};
    where.sun_family = AF_UNIX;
    if (address.empty() || address.size() >= sizeof where.sun_path)
        return false;
    std::memcpy(where.sun_path, address.data(), address.size());

    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    // A local connect waits only while the listener's queue is full, and
    // both it and the write give up at the send timeout.
    const timeval deadline { 0, kDeadlineMicroseconds };
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &deadline, sizeof deadline);
    // A socket file left by a counter that died refuses (ECONNREFUSED); no
    // file at all is ENOENT: nobody to tell either way.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0)
        return false;
    if (!ListenerIsThisUser(socket.get()))
        return false;
    std::size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t written = ::send(socket.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += std::size_t(written);
    }
    // Closed with the descriptor: the end of the message.
    return true;
}

} // namespace Trelvo_counter2::forms
