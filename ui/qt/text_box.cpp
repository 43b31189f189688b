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
    if (event->isAutoRepeat()) {
        event->accept(); // taken, so the window does not see it either
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace Trelvo_counter2
