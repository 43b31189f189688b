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
// the key is held and however short the desktop's repeat delay is. The box
// drops the presses Qt flags as repeats; on X11, those Qt does not recognise
// never reach it (see RepeatedKeyFilter).
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

signals:
    void Leave();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace Trelvo_counter2
