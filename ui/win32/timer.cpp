#include "timer.h"

#include "forms/raise_event.h"

namespace Trelvo_counter2::win32 {

Timer::Timer(HWND window, UINT_PTR id)
    : window_(window)
    , id_(id)
{
}

Timer::~Timer()
{
    if (enabled_)
        KillTimer(window_, id_);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        Restart();
    else
        KillTimer(window_, id_);
}

void Timer::SetInterval(int milliseconds)
{
    if (milliseconds <= 0 || milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (enabled_)
        Restart(); // the new interval counts from now
}

void Timer::Restart()
{
    SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr);
}

void Timer::OnTimer()
{
    if (enabled_)
        forms::Raise(Tick);
}

} // namespace Trelvo_counter2::win32
