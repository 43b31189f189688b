// The form window's frame: its client size (fixed or resizable), the DPI it
// is drawn at, its icons, and its place on the screen.
#include "form_window.h"

#include "child_control.h"
#include "dpi.h"
#include "forms/raise_event.h"
#include "resource_set.h"

#include <algorithm>

namespace Trelvo_counter2::win32 {

namespace {

// A fixed single border: a title bar with the close and minimise boxes, no
// sizing frame and no maximise box.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

DWORD FormExStyle(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

} // namespace

DWORD FormWindow::Style() const
{
    return minimumDesign_ ? kFormStyle | WS_THICKFRAME | WS_MAXIMIZEBOX : kFormStyle;
}

void FormWindow::SetFixedClientSize(int width, int height)
{
    clientDesign_ = SIZE { width, height };
    ApplyClientSize();
}

void FormWindow::SetResizableClientSize(forms::Size initial, forms::Size minimum)
{
    minimumDesign_ = SIZE { minimum.Width, minimum.Height };
    if (window_) {
        // The new frame resizes the client area (WM_SIZE) before the size
        // asked for is applied below.
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(Style() | (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE)));
        SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    clientDesign_ = SIZE { initial.Width, initial.Height };
    ApplyClientSize();
}

void FormWindow::OnSize(int width, int height)
{
    if (!minimumDesign_ || width <= 0 || height <= 0)
        return; // a fixed window keeps its design size; a minimised one has none
    clientDesign_ = SIZE { MulDiv(width, 96, dpi_), MulDiv(height, 96, dpi_) };
    RelayoutControls();
    if (life_.RaisesEvents())
        forms::Raise(form_.Resize);
}

void FormWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const
{
    const SIZE minimum = FrameSizeForClient(
        SIZE { Scale(minimumDesign_->cx, dpi_), Scale(minimumDesign_->cy, dpi_) }, Style(), FormExStyle(window_), dpi_);
    limits.ptMinTrackSize = POINT { minimum.cx, minimum.cy };
}

void FormWindow::ApplyClientSize()
{
    if (!window_)
        return;
    sized_ = true;
    const SIZE frame = OnGetDpiScaledSize(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Controls that size themselves stop at the (new) right edge.
    RelayoutControls();
}

void FormWindow::OnDpiChanged(int dpi, const RECT& suggested)
{
    dpi_ = dpi;
    const SIZE frame = OnGetDpiScaledSize(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, frame.cx, frame.cy,
        SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& control : controls_)
        control->ApplyDpi();
    fonts_.KeepOnly(dpi_);
    LoadIcons();
    InvalidateRect(window_, nullptr, TRUE);
}

SIZE FormWindow::OnGetDpiScaledSize(int dpi)
{
    const SIZE client { Scale(clientDesign_.cx, dpi), Scale(clientDesign_.cy, dpi) };
    return FrameSizeForClient(client, Style(), FormExStyle(window_), dpi);
}

void FormWindow::SetTopMost(bool topMost)
{
    if (window_)
        SetWindowPos(window_, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FormWindow::SetIcon(const std::string& resourceEntry)
{
    iconEntry_ = resourceEntry;
    LoadIcons();
}

void FormWindow::LoadIcons()
{
    if (!window_ || iconEntry_.empty())
        return;
    UniqueIcon big = LoadEntryIcon(iconEntry_, SystemMetricForDpi(SM_CXICON, dpi_));
    UniqueIcon small = LoadEntryIcon(iconEntry_, SystemMetricForDpi(SM_CXSMICON, dpi_));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    // The window no longer shows the old ones; they go now.
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

void FormWindow::CenterOnScreen()
{
    centre_ = true;
    if (window_ && IsWindowVisible(window_)) // a hidden window is placed as it shows
        PlaceInMiddleOfWorkArea();
}

void FormWindow::PlaceInMiddleOfWorkArea()
{
    if (!window_)
        return;
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    RECT frame {};
    GetWindowRect(window_, &frame);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // In the middle, but with the title bar and the left edge always on the
    // screen when the screen is smaller than the window.
    const int x = std::max(work.left, work.left + (work.right - work.left - width) / 2);
    const int y = std::max(work.top, work.top + (work.bottom - work.top - height) / 2);
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Trelvo_counter2::win32
