/*
 * Raises Tick at each QTimer timeout and drives that QTimer from the forms layer's settings.
 */
#include "timer_adapter.h"

#include "forms/raise_event.h"

#include <QTimer>

namespace Trelvo_counter2::forms::qt {

TimerAdapter::TimerAdapter(QTimer* timer)
    : timer_(timer)
{
    QObject::connect(timer, &QTimer::timeout, timer, [this] {
        forms::Raise(Tick);
    });
}

void TimerAdapter::SetEnabled(bool enabled)
{
    // Enabling a running timer restarts its interval, putting off the next tick.
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

// A running timer starts its new interval afresh.
void TimerAdapter::SetInterval(int milliseconds) { timer_->setInterval(milliseconds); }

} // namespace Trelvo_counter2::forms::qt
