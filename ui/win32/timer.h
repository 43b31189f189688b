#pragma once

#include "forms/controls.h"

#include <windows.h>

namespace Trelvo_counter2::win32 {

class ControlHost;

// A window timer (SetTimer on the form's window): its WM_TIMER arrives
// through whatever message loop the thread runs, the program's own or a
// modal message box's, and never in the middle of a handler.
//
// The form's window is made only when it first shows, so the timer asks its
// host for the window each time: one started before that is only noted, and
// starts when the window is made (WindowMade).
class Timer final : public forms::Timer {
public:
    Timer(const ControlHost& host, UINT_PTR id);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetEnabled(bool enabled) override;
    void SetInterval(int milliseconds) override;

    UINT_PTR Id() const { return id_; }
    void OnTimer();
    // The form's window has just been made: a timer enabled before starts now.
    void WindowMade();

private:
    void Restart();
    void Stop();

    const ControlHost& host_;
    UINT_PTR id_;
    bool enabled_ = false;
    int interval_ = 100; // the Windows Forms default
};

} // namespace Trelvo_counter2::win32
