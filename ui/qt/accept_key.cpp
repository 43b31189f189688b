/*
 * Filters the window's key presses and turns Enter into a click on the button, consuming the key
 * only when it clicks.
 */
#include "accept_key.h"

#include <QKeyEvent>

namespace Trelvo_counter2 {

AcceptKeyFilter::AcceptKeyFilter(QWidget* window, QPushButton* button)
    : QObject(window)
    , button_(button)
{
    button->setDefault(true); // drawn as the default button
    window->installEventFilter(this);
}

bool AcceptKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != parent())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Auto-repeat is ignored so a held Enter clicks once; button_ turns null if the button is
    // destroyed first.
    if (!enter || key->isAutoRepeat() || !button_ || !button_->isEnabled() || !button_->isVisible())
        return false;
    button_->click();
    return true;
}

} // namespace Trelvo_counter2
