#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace Trelvo_counter2::forms::qt {

// Offers a window's space key to the window's code before any of its
// controls sees it (FormPeer::OfferSpaceKey): a space or an ideographic
// space, pressed on the keyboard or committed by an input method. Watching
// the application's events, it takes the press when the code answers yes,
// and with it the key's repeats and its release, so a focused button is not
// pressed by it; every other key, and every other window, is left alone.
class SpaceKeyFilter final : public QObject {
public:
    SpaceKeyFilter(QWidget& window, std::function<bool()> press);
    ~SpaceKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<bool()> press_;
    bool held_ = false; // a press was taken: its repeats and release are the window's too
};

} // namespace Trelvo_counter2::forms::qt
