#pragma once

#include "forms/controls.h"

#include <windows.h>

namespace Trelvo_counter2::win32 {

// A window timer (SetTimer on the form's window): its WM_TIMER arrives
// through whatever message loop the thread runs, the program's own or a
// modal message box's, and never in the middle of a handler.
class Timer final : public forms::Timer {
public:
    Timer(HWND window, UINT_PTR id);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetEnabled(bool enabled) override;
    void SetInterval(int milliseconds) override;

    UINT_PTR Id() const { return id_; }
    void OnTimer();

private:
    void Restart();

    HWND window_;
    UINT_PTR id_;
    bool enabled_ = false;
    int interval_ = 100; // the Windows Forms default
};

} // namespace Trelvo_counter2::win32
