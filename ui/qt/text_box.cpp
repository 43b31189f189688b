#include "text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>

namespace Trelvo_counter2 {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return; // the window lost the activation; the focus stays ours within it
    default:
        QMetaObject::invokeMethod(this, &TextBox::Leave, Qt::QueuedConnection);
    }
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsRepeat(*event)) {
        event->accept(); // taken, so the window does not see it either
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    lastRelease_ = { event->nativeScanCode(), event->key(), event->timestamp() };
    QLineEdit::keyReleaseEvent(event);
}

bool TextBox::IsRepeat(const QKeyEvent& press) const
{
    if (press.isAutoRepeat())
        return true;
    // Events without a time (made by a program, not a keyboard) cannot be
    // told apart this way, and are taken as they come.
    return press.timestamp() != 0 && press.timestamp() == lastRelease_.time
        && press.nativeScanCode() == lastRelease_.scanCode && press.key() == lastRelease_.key;
}

} // namespace Trelvo_counter2
