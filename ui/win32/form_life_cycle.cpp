/*
 * Keeps one state for a form's end, which the close, session and destroy handlers read and move
 * on. A granted close goes through CloseGranted, whose DestroyWindow sends the messages that lead
 * to OnDestroy and OnNcDestroy before it returns. The state found there decides whether the
 * message loop ends and with which exit code.
 */
#include "form_life_cycle.h"

#include "forms/exit_codes.h"
#include "forms/raise_event.h"

namespace Trelvo_counter2::win32 {

bool FormLifeCycle::RequestClose(HWND window)
{
    // Once the state has left Open, a request counts as granted and raises no FormClosing.
    if (state_ != State::Open)
        return true;
    forms::FormClosingEventArgs closing;
    forms::Raise(form_.FormClosing, closing);
    if (closing.Cancel)
        return false;
    CloseGranted(window);
    return true;
}

void FormLifeCycle::CloseGranted(HWND window)
{
    // Set before DestroyWindow, or OnDestroy would still find Open and record a destruction from
    // outside.
    state_ = State::Closing;
    if (window)
        DestroyWindow(window);
}

LRESULT FormLifeCycle::OnQueryEndSession()
{
    if (state_ != State::Open)
        return TRUE;
    forms::FormClosingEventArgs closing;
    forms::Raise(form_.FormClosing, closing);
    return closing.Cancel ? FALSE : TRUE;
}

void FormLifeCycle::OnEndSession(HWND window, bool ending)
{
    if (state_ != State::Open)
        return;
    if (ending)
        CloseGranted(window); // FormClosing allowed it at WM_QUERYENDSESSION
    else
        forms::Raise(form_.SessionGoesOn);
}

void FormLifeCycle::OnDestroy()
{
    if (state_ == State::Open)
        state_ = State::DestroyedFromOutside;
}

void FormLifeCycle::OnNcDestroy(bool endsMessageLoop)
{
    if (state_ == State::Closing)
        state_ = State::Closed;
    // A granted close is Closed by now and quits with kExitClosed; Disposing posts no quit.
    if (state_ != State::Disposing && endsMessageLoop)
        PostQuitMessage(ExitCode());
}

void FormLifeCycle::Dispose(HWND window)
{
    if (!window) {
        // Gone already, and nothing of it can raise an event; or never made.
        if (state_ == State::Open)
            state_ = State::Disposing;
        return;
    }
    state_ = State::Disposing;
    DestroyWindow(window);
}

int FormLifeCycle::ExitCode() const
{
    return state_ == State::DestroyedFromOutside ? kExitWindowDestroyed : kExitClosed;
}

} // namespace Trelvo_counter2::win32
