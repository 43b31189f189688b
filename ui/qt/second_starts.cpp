// The running counter's ear for its second starts over Qt: a local socket
// server in the user's private runtime directory, served by the event loop,
// so the window's thread never waits on it.
#include "forms/second_starts.h"

#include "form_peer.h"
#include "form_window.h"
#include "second_start_connection.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace Trelvo_counter2::forms {

namespace {

// More second starts at once than a person could make; the rest are cut.
constexpr int kMostAtOnce = 32;

} // namespace

class SecondStarts::Platform {
public:
    Platform(const std::string& address, std::size_t longest, std::function<void(std::string_view)> heard)
        : longest_(longest), heard_(std::move(heard))
    {
        if (address.empty())
            return;
        const QString path = QFile::decodeName(QByteArray::fromStdString(address));
        // The caller holds the single-instance mark, so no other counter
        // listens here: a socket left at the path is a dead one's.
        QLocalServer::removeServer(path);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.setMaxPendingConnections(kMostAtOnce);
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { TakeConnections(); });
        server_.listen(path);
    }

    ~Platform()
    {
        // Removes the socket file: the mark is still held, so it is ours.
        server_.close();
    }

    bool Listening() const { return server_.isListening(); }

private:
    void TakeConnections()
    {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            const int open = int(server_.findChildren<qt::SecondStartConnection*>().size());
            if (open >= kMostAtOnce || !qt::PeerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            new qt::SecondStartConnection(socket, longest_, heard_);
        }
    }

    std::size_t longest_;
    std::function<void(std::string_view)> heard_;
    QLocalServer server_;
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
