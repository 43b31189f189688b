#pragma once

#include "forms/form.h"

#include <windows.h>

namespace Trelvo_counter2::win32 {

// Where a form's window is in its life, in one state, and the closing, the
// session's end and the destruction that move it on:
//
//   Open ──close granted──▶ Closing ──WM_NCDESTROY──▶ Closed
//     │ (FormClosing not cancelled: the close box, Alt+F4, the window menu,
//     │  another program's WM_CLOSE, Close() from code, or the session
//     │  ending after WM_QUERYENDSESSION allowed it)
//     ├──WM_DESTROY with no close of ours──▶ DestroyedFromOutside
//     └──the form disposed, its window there or not made yet──▶ Disposing
//
// A form is Open from its making, before its window is made at the first
// showing; a close granted before that has no window to destroy, and the
// form's window ends it at once (OnNcDestroy) as the window's last message
// would have.
//
// Open raises every event. Closing and DestroyedFromOutside raise no more
// activation events, Disposing none at all. The main window's going ends
// the message loop, with the exit code that says how it went, except when
// the form is being disposed after its loop has ended already.
class FormLifeCycle {
public:
    enum class State { Open, Closing, Closed, DestroyedFromOutside, Disposing };

    explicit FormLifeCycle(forms::Form& form)
        : form_(form)
    {
    }

    State Now() const { return state_; }
    bool RaisesEvents() const { return state_ != State::Disposing; }
    bool RaisesActivation() const { return state_ == State::Open; }

    // A request to close `window` (none, for a form not shown yet): raises
    // FormClosing and destroys the window unless the handler cancels. False
    // when it was cancelled.
    bool RequestClose(HWND window);
    // WM_QUERYENDSESSION: the session may end unless FormClosing cancels.
    // Allowed, WM_ENDSESSION says whether the session really ends; refused,
    // the window stays as it was.
    LRESULT OnQueryEndSession();
    // WM_ENDSESSION: the window closes if the session ends; if not (another
    // program refused), SessionGoesOn.
    void OnEndSession(HWND window, bool ending);
    void OnDestroy();
    // WM_NCDESTROY, the window's last message.
    void OnNcDestroy(bool endsMessageLoop);
    // The form is going: its window, if there is one, goes with no event.
    void Dispose(HWND window);

    // The program's exit code once the window has gone: destroyed from
    // outside, the program still ends, and says so.
    int ExitCode() const;

private:
    void CloseGranted(HWND window);

    forms::Form& form_;
    State state_ = State::Open;
};

} // namespace Trelvo_counter2::win32
