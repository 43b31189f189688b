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
//
// With the input method kept off, the box tells the platform that it takes
// no input method (Qt::ImEnabled false), so ibus, fcitx5 and the like send it
// plain key presses: a space is a space whatever mode the input method is in,
// and a stray letter is one letter, gone at the next emptying. QLineEdit
// answers ImEnabled itself and never reads Qt::WA_InputMethodEnabled, so the
// attribute alone would leave the input method on. Should an input method
// send composition events anyway, the box keeps only what is committed: an
// unfinished composition would live outside the box's text, survive every
// emptying and swallow the next spaces.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    void KeepInputMethodOff();
    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void Leave();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool inputMethodOff_ = false;
};

} // namespace Trelvo_counter2
