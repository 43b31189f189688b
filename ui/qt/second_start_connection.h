#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <string_view>

class QLocalSocket;

namespace Trelvo_counter2::forms::qt {

// One second start's connection to the running program: its bytes gathered
// until it closes its end, then handed over whole. A connection that sends
// more than the longest message, or does not close within a moment, is cut
// and its bytes forgotten. The object goes with its socket.
class SecondStartConnection final : public QObject {
public:
    SecondStartConnection(QLocalSocket* socket, std::size_t longest,
                          std::function<void(std::string_view message)> heard);

private:
    void Read();
    void OnClosed();
    void Drop();

    QLocalSocket* socket_;
    std::size_t longest_;
    std::function<void(std::string_view)> heard_;
    QByteArray received_;
    QTimer deadline_;
    bool done_ = false;
};

// Whether the process at the other end of a connected local socket runs as
// this process's user (SO_PEERCRED).
bool PeerIsThisUser(qintptr socketDescriptor);

} // namespace Trelvo_counter2::forms::qt
