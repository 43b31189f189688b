/*
 * Keeps whether the timer is wanted, and how often, apart from the system timer, which needs the
 * host's window. Without a window, starting and stopping only change the kept state.
 */
#include "timer.h"

#include "control_host.h"
#include "forms/raise_event.h"

namespace Trelvo_counter2::win32 {

Timer::Timer(const ControlHost& host, UINT_PTR id)
    : host_(host)
    , id_(id)
{
}

Timer::~Timer()
{
    if (enabled_)
        Stop();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        Restart();
    else
        Stop();
}

void Timer::SetInterval(int milliseconds)
{
    if (milliseconds <= 0 || milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (enabled_)
        Restart(); // the new interval counts from now
}

void Timer::WindowMade()
{
    if (enabled_)
        Restart();
}

void Timer::Restart()
{
    // SetTimer with the same window and ID replaces the running timer, so no Stop is needed first.
    if (const HWND window = host_.Handle())
        SetTimer(window, id_, static_cast<UINT>(interval_), nullptr);
}

void Timer::Stop()
{
    if (const HWND window = host_.Handle())
        KillTimer(window, id_);
}

void Timer::OnTimer()
{
    // KillTimer leaves a WM_TIMER already in the queue, which may arrive after the stop.
    if (enabled_)
        forms::Raise(Tick);
}

} // namespace Trelvo_counter2::win32
