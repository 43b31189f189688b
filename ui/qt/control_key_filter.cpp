/*
 * Sits on the application object, so it sees a ShortcutOverride before the text box does, and
 * swallows it when the key was registered with Add and the widget belongs to the filter's window.
 * It installs itself when built and removes itself when destroyed.
 */
#include "control_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace Trelvo_counter2::forms::qt {

ControlKeyFilter::ControlKeyFilter(QWidget& window)
    : window_(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

ControlKeyFilter::~ControlKeyFilter()
{
    // The instance is null once the application object is gone.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool ControlKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QKeySequence& key : keys_)
        if (pressed == key)
            return true; // not accepted: the shortcut map runs the window's key
    return false;
}

} // namespace Trelvo_counter2::forms::qt
