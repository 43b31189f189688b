// The form window's procedure: each message to a named handler, and the
// form's events raised from them (when its life cycle allows).
#include "form_window.h"

#include <windowsx.h>

#include "accessibility.h"
#include "child_control.h"
#include "forms/raise_event.h"
#include "timer.h"

namespace Trelvo_counter2::win32 {

namespace {

// What the first frame does not need comes this long after it: the
// accessibility annotations and the windows' names. After the
// illustration, which follows the frame, and long before anyone could move
// to a control.
constexpr UINT_PTR kAfterFirstFrameTimer = 0x7A00; // far above the form's timers (1, 2, ...)
constexpr UINT kAfterFirstFrameDelayMs = 60;

} // namespace

FormWindow* FormWindow::Of(HWND window)
{
    const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    wchar_t name[64] {};
    if (!root || !GetClassNameW(root, name, 64) || lstrcmpW(name, kFormWindowClass) != 0)
        return nullptr;
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The window learns which FormWindow it belongs to.
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        life_.RequestClose(window_);
        return 0;
    case WM_QUERYENDSESSION:
        return life_.OnQueryEndSession();
    case WM_ENDSESSION:
        life_.OnEndSession(window_, wParam != FALSE);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != FALSE);
        return 0;
    case WM_COMMAND:
        OnCommand(wParam, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return OnControlColor(message, wParam, lParam);
    case WM_DRAWITEM:
        if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CONTEXTMENU:
        RunCommand(commands_.ShowContextMenu(window_, POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }));
        return 0;
    case WM_SYSCOMMAND:
        if (RunCommand(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam) != 0) // the window menu: its items greyed as they say
            commands_.UpdateWindowMenu(window_);
        break;
    case WM_GETMINMAXINFO:
        if (minimumDesign_) {
            OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        LRESULT result = 0;
        if (ChildControl* child = ControlOf(header.hwndFrom); child && child->OnNotify(header, result))
            return result;
        break;
    }
    case WM_ERASEBKGND:
        OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lParam) = OnGetDpiScaledSize(static_cast<int>(wParam));
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case DM_GETDEFID:
        return DefaultButtonId();
    case kLeaveNotice:
        OnLeaveNotice(static_cast<int>(wParam));
        return 0;
    case kPictureLoadNotice:
        OnPictureLoadNotice(static_cast<int>(wParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        OnColorsChanged();
        if (message == WM_SYSCOLORCHANGE) // the common controls hear of it from their window
            for (const auto& control : controls_)
                if (control->Handle())
                    SendMessageW(control->Handle(), WM_SYSCOLORCHANGE, wParam, lParam);
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// ---- Activation and focus --------------------------------------------------

void FormWindow::OnActivate(WORD state, HWND other)
{
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window_, focus))
            focusOnActivation_ = focus;
        // Our own message box took the activation: the keys stay ours. Another
        // window of ours (the record) takes them, as any other window would.
        if (OwnThreadWindow(other) && Of(other) == nullptr)
            return;
        RaiseActivated(false);
        return;
    }
    // Back to the control that had the focus, or the first tab stop.
    if (!IsIconic(window_)) {
        HWND target = focusOnActivation_;
        if (!target || !IsWindow(target) || !IsChild(window_, target))
            target = GetNextDlgTabItem(window_, nullptr, FALSE);
        SetFocus(target ? target : window_);
    }
    RaiseActivated(true);
}

void FormWindow::OnActivateApp(bool active)
{
    // The program lost the activation from another of its windows (its
    // message box): the keys go elsewhere now.
    if (!active && active_)
        RaiseActivated(false);
}

// Activated and Deactivate once for each change, never while the window goes.
void FormWindow::RaiseActivated(bool active)
{
    const bool changed = active != active_;
    active_ = active;
    if (!changed || !life_.RaisesActivation())
        return;
    forms::Raise(active ? form_.Activated : form_.Deactivate);
}

bool FormWindow::OwnThreadWindow(HWND window) const
{
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// ---- Keys and commands -----------------------------------------------------

bool FormWindow::TakeDialogKey(MSG& message)
{
    if (!dialogKeys_ || !window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    // Esc raises Cancel straight away, as the forms layer promises, rather
    // than as IDCANCEL through the dialog manager.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        if (life_.RaisesEvents())
            forms::Raise(form_.Cancel);
        return true;
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

void FormWindow::OnCommand(WPARAM wParam, HWND control)
{
    // A control's notice names its window; an accelerator's carries none and
    // says 1. An ID alone could name the wrong control: the dialog manager
    // sends IDOK and IDCANCEL with no window either.
    constexpr WORD kFromAccelerator = 1;
    if (ChildControl* child = ControlOf(control))
        child->OnCommand(HIWORD(wParam));
    else if (!control && HIWORD(wParam) == kFromAccelerator)
        RunCommand(LOWORD(wParam));
}

bool FormWindow::RunCommand(UINT id)
{
    return id != 0 && life_.RaisesEvents() && commands_.Run(id);
}

// ---- Drawing ---------------------------------------------------------------

LRESULT FormWindow::OnControlColor(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ChildControl* child = ControlOf(reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(child->OnControlColor(reinterpret_cast<HDC>(wParam)));
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool FormWindow::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    ChildControl* child = ControlOf(item.hwndItem);
    return child && child->OnDrawItem(item);
}

void FormWindow::OnEraseBackground(HDC dc)
{
    RECT client {};
    GetClientRect(window_, &client);
    FillRect(dc, &client, backBrush_.get());
}

void FormWindow::OnColorsChanged()
{
    const SystemPalette now = SystemPaletteNow();
    if (now != palette_)
        UsePalette(now);
}

// ---- Timers ----------------------------------------------------------------

void FormWindow::StartAfterFirstFrame()
{
    if (!annotations_->Started())
        SetTimer(window_, kAfterFirstFrameTimer, kAfterFirstFrameDelayMs, nullptr);
}

void FormWindow::OnTimer(UINT_PTR id)
{
    if (id == kAfterFirstFrameTimer) {
        KillTimer(window_, kAfterFirstFrameTimer);
        annotations_->Start();
        names_.Start();
        return;
    }
    if (!life_.RaisesEvents() || id < 1 || id > timers_.size())
        return;
    timers_[id - 1]->OnTimer();
}

// ---- The window's end ------------------------------------------------------

void FormWindow::OnDestroy()
{
    life_.OnDestroy();
    for (const auto& timer : timers_)
        KillTimer(window_, timer->Id());
}

void FormWindow::OnNcDestroy()
{
    names_.Forget(window_);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    life_.OnNcDestroy(main_);
}

} // namespace Trelvo_counter2::win32
