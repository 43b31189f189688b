#include "second_start_connection.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace Trelvo_counter2::forms::qt {

namespace {

// A second start writes a line and closes at once; one that has not closed
// by now is not one.
constexpr int kDeadlineMs = 2000;

} // namespace

bool PeerIsThisUser(int socket)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}

SecondStartConnection::SecondStartConnection(int socket, std::size_t longest,
                                             std::function<void(std::string_view)> heard, QObject* parent)
    : QObject(parent)
    , socket_(socket)
    , longest_(longest)
    , heard_(std::move(heard))
    , readable_(socket, QSocketNotifier::Read)
{
    connect(&readable_, &QSocketNotifier::activated, this, &SecondStartConnection::Read);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Finish(false); });
    deadline_.start(kDeadlineMs);
}

SecondStartConnection::~SecondStartConnection()
{
    readable_.setEnabled(false);
    ::close(socket_);
}

void SecondStartConnection::Read()
{
    // Read to the end of what is there: a byte past the longest message is
    // enough to cut the connection.
    char buffer[256];
    while (!done_) {
        const ssize_t count = ::recv(socket_, buffer, sizeof buffer, 0);
        if (count > 0) {
            received_.append(buffer, count);
            if (std::size_t(received_.size()) > longest_)
                Finish(false);
        } else if (count == 0) {
            Finish(true); // the other end closed: the message is whole
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return; // the rest, if any, comes later
        } else if (errno != EINTR) {
            Finish(false);
        }
    }
}

void SecondStartConnection::Finish(bool heard)
{
    if (done_)
        return;
    done_ = true;
    readable_.setEnabled(false);
    deadline_.stop();
    deleteLater();
    if (heard)
        heard_(std::string_view(received_.constData(), std::size_t(received_.size())));
}

} // namespace Trelvo_counter2::forms::qt
