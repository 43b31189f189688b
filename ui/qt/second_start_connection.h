#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <string_view>

namespace Trelvo_counter2::forms::qt {

// One second start's connection to the running program, on a non-blocking
// socket it owns: its bytes gathered as the event loop says they are there,
// until the other end closes, then handed over whole. A connection that sends
// more than the longest message, or does not close within a moment, is cut
// and its bytes forgotten. Either way the object then deletes itself.
class SecondStartConnection final : public QObject {
public:
    SecondStartConnection(int socket, std::size_t longest, std::function<void(std::string_view message)> heard,
                          QObject* parent);
    ~SecondStartConnection() override;

private:
    void Read();
    void Finish(bool heard);

    int socket_;
    std::size_t longest_;
    std::function<void(std::string_view)> heard_;
    QByteArray received_;
    QSocketNotifier readable_;
    QTimer deadline_;
    bool done_ = false;
};

// Whether the process at the other end of a connected local socket runs as
// this process's user (SO_PEERCRED).
bool PeerIsThisUser(int socket);

} // namespace Trelvo_counter2::forms::qt
