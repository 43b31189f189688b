#include "second_start_connection.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace Trelvo_counter2::forms::qt {

namespace {

// A second start writes a line and closes at once; one that has not closed
// by now is not one.
constexpr int kDeadlineMs = 2000;

} // namespace

bool PeerIsThisUser(qintptr socketDescriptor)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return socketDescriptor >= 0
        && ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == ::geteuid();
}

SecondStartConnection::SecondStartConnection(QLocalSocket* socket, std::size_t longest,
                                             std::function<void(std::string_view)> heard)
    : QObject(socket), socket_(socket), longest_(longest), heard_(std::move(heard))
{
    connect(socket_, &QLocalSocket::readyRead, this, &SecondStartConnection::Read);
    connect(socket_, &QLocalSocket::disconnected, this, &SecondStartConnection::OnClosed);
    connect(socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        // The peer's close is read as an error of its own by some versions.
        if (error == QLocalSocket::PeerClosedError)
            OnClosed();
        else
            Drop();
    });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &SecondStartConnection::Drop);
    deadline_.start(kDeadlineMs);
    Read(); // what came before the signals were connected
    if (socket_->state() != QLocalSocket::ConnectedState)
        OnClosed();
}

void SecondStartConnection::Read()
{
    if (done_)
        return;
    // One byte past the longest message is enough to know it is too long.
    const qint64 room = qint64(longest_) + 1 - received_.size();
    received_ += socket_->read(room);
    if (std::size_t(received_.size()) > longest_)
        Drop();
}

void SecondStartConnection::OnClosed()
{
    if (done_)
        return;
    Read();
    if (done_)
        return;
    done_ = true;
    deadline_.stop();
    const QByteArray message = received_;
    socket_->deleteLater();
    heard_(std::string_view(message.constData(), std::size_t(message.size())));
}

void SecondStartConnection::Drop()
{
    if (done_)
        return;
    done_ = true;
    deadline_.stop();
    received_.clear();
    socket_->abort();
    socket_->deleteLater();
}

} // namespace Trelvo_counter2::forms::qt
