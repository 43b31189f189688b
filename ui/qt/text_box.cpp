/*
 * Adjusts how a QLineEdit handles keys, focus loss and input methods; inputMethodOff_, once set,
 * stays set and steers both the query and the composition handler.
 */
#include "text_box.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaObject>

namespace Trelvo_counter2 {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void TextBox::KeepInputMethodOff()
{
    inputMethodOff_ = true;
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // A focused box has already been queried, so the platform must be told to ask again.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (inputMethodOff_ && query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!inputMethodOff_) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // insert() works on a read-only box too, so that state is checked here; it replaces any
    // selection.
    if (!event->commitString().isEmpty() && !isReadOnly())
        insert(event->commitString());
    event->accept();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return; // the window lost the activation; the focus stays ours within it
    default:
        // A queued call is dropped if the box is destroyed before the event loop reaches it.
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
