#pragma once

#include <QLineEdit>

namespace Trelvo_counter2 {

// A one-line text box that reports Leave when the keyboard focus moves from
// it to another control of its window (not when the window itself loses the
// activation). Leave arrives once the focus change has completed, so a
// handler may move the focus again.
//
// A key held down types once: the keyboard's auto-repeat never reaches the
// box. The counter reads one press of the space bar as one step, however long
// the key is held and however short the desktop's repeat delay is.
//
// Qt flags a repeated key only some of the time on X11: the server sends
// each repeat as a release and a press with the same timestamp, and Qt sees
// the pair only when both have arrived before it reads the release. A press
// of the key just released, at the very same millisecond, is taken as a
// repeat too; no person releases and presses a key within one millisecond.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

signals:
    void Leave();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool IsRepeat(const QKeyEvent& press) const;

    // The last release the box saw, to recognise the press of a repeat.
    struct Release {
        quint32 scanCode = 0;
        int key = 0;
        quint64 time = 0;
    } lastRelease_;
};

} // namespace Trelvo_counter2
