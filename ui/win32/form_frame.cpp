// The form window's frame: its client size (fixed or resizable), the DPI it
// is drawn at, its icons, and its place on the screen, from the window's
// making at the first showing on.
#include "form_window.h"

#include "child_control.h"
#include "dpi.h"
#include "forms/clear_placement.h"
#include "forms/raise_event.h"
#include "resource_set.h"

#include <algorithm>
#include <optional>

namespace Trelvo_counter2::win32 {

namespace {

// A fixed single border: a title bar with the close and minimise boxes, no
// sizing frame and no maximise box.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Where a frame of that size goes in the middle of the monitor's work area,
// but with the title bar and the left edge always on the screen when the
// screen is smaller than the window; nothing when the monitor is unknown.
std::optional<POINT> MiddleOfWorkArea(HMONITOR monitor, SIZE frame)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return std::nullopt;
    const RECT& work = info.rcWork;
    return POINT { std::max(work.left, work.left + (work.right - work.left - frame.cx) / 2),
        std::max(work.top, work.top + (work.bottom - work.top - frame.cy) / 2) };
}

} // namespace

DWORD FormWindow::Style() const
{
    return minimumDesign_ ? kFormStyle | WS_THICKFRAME | WS_MAXIMIZEBOX : kFormStyle;
}

DWORD FormWindow::ExStyle() const
{
    if (window_)
        return static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    // An owned window has no task-bar button of its own unless it asks.
    return (topMost_ ? WS_EX_TOPMOST : 0) | (owner_ ? WS_EX_APPWINDOW : 0);
}

RECT FormWindow::FrameToMake() const
{
    const SIZE size = FrameSizeForClient(
        SIZE { Scale(clientDesign_.cx, dpi_), Scale(clientDesign_.cy, dpi_) }, Style(), ExStyle(), dpi_);
    POINT at { CW_USEDEFAULT, CW_USEDEFAULT };
    // A new window goes on the primary monitor.
    if (centre_)
        at = MiddleOfWorkArea(MonitorFromPoint(POINT {}, MONITOR_DEFAULTTOPRIMARY), size).value_or(at);
    at = ClearPlace(size).value_or(at);
    return RECT { at.x, at.y, at.x + size.cx, at.y + size.cy };
}

void FormWindow::OnMadeAtDpi(int dpi)
{
    // Its monitor's scale is not the one the session started with: sized and
    // placed again for it before anything is made in it.
    dpi_ = dpi;
    fonts_.KeepOnly(dpi_);
    const SIZE frame = OnGetDpiScaledSize(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (const std::optional<POINT> clear = ClearPlace(frame))
        SetWindowPos(window_, nullptr, clear->x, clear->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else if (centre_)
        PlaceInMiddleOfWorkArea();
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
    const SIZE design { MulDiv(width, 96, dpi_), MulDiv(height, 96, dpi_) };
    const bool changed = design.cx != clientDesign_.cx || design.cy != clientDesign_.cy;
    clientDesign_ = design;
    RelayoutControls();
    // A window being made at the size its code gave changes nothing for it.
    if (life_.RaisesEvents() && (made_ || changed))
        forms::Raise(form_.Resize);
}

void FormWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const
{
    const SIZE minimum = FrameSizeForClient(
        SIZE { Scale(minimumDesign_->cx, dpi_), Scale(minimumDesign_->cy, dpi_) }, Style(), ExStyle(), dpi_);
    limits.ptMinTrackSize = POINT { minimum.cx, minimum.cy };
}

void FormWindow::ApplyClientSize()
{
    if (!window_)
        return; // made at its size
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

int FormWindow::RightStopFor(const ChildControl& control) const
{
    const RECT own = control.DesignBounds();
    int stop = clientDesign_.cx;
    for (const auto& other : controls_) {
        const RECT beside = other->DesignBounds();
        const bool sameRow = beside.top < own.bottom && own.top < beside.bottom;
        if (other.get() != &control && sameRow && beside.left > own.left && beside.left < stop)
            stop = beside.left;
    }
    return stop;
}

SIZE FormWindow::OnGetDpiScaledSize(int dpi)
{
    const SIZE client { Scale(clientDesign_.cx, dpi), Scale(clientDesign_.cy, dpi) };
    return FrameSizeForClient(client, Style(), ExStyle(), dpi);
}

void FormWindow::SetTopMost(bool topMost)
{
    topMost_ = topMost; // a window not made yet is made so
    if (window_)
        SetWindowPos(window_, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Windows keeps an owned window above its owner, whatever raises the owner.
void FormWindow::SetOwner(forms::FormPeer& owner)
{
    owner_ = &static_cast<FormWindow&>(owner); // the one peer of this platform
}

void FormWindow::SetIcon(const std::string& resourceEntry)
{
    iconEntry_ = resourceEntry;
    LoadIcons();
}

// The program's own icon: what every window of it carries unless its code
// gives another (the counter names it; 記録 and 設定, the stand-alone 記録
// from the Start menu too, carry it all the same).
constexpr char kProgramIconEntry[] = "Trelvo_counter2.MainForm.resources/$this.Icon";

void FormWindow::LoadIcons()
{
    if (!window_)
        return;
    const std::string& entry = iconEntry_.empty() ? std::string(kProgramIconEntry) : iconEntry_;
    UniqueIcon big = LoadEntryIcon(entry, SystemMetricForDpi(SM_CXICON, dpi_));
    UniqueIcon small = LoadEntryIcon(entry, SystemMetricForDpi(SM_CXSMICON, dpi_));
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
    RECT frame {};
    GetWindowRect(window_, &frame);
    const auto at = MiddleOfWorkArea(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST),
        SIZE { frame.right - frame.left, frame.bottom - frame.top });
    if (at)
        SetWindowPos(window_, nullptr, at->x, at->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::PlaceClearOf(const forms::FormPeer& other, forms::Rect keep)
{
    const auto& shown = static_cast<const FormWindow&>(other);
    clearOf_ = ClearOf { shown.Handle(), shown.Dpi(), keep };
}

std::optional<POINT> FormWindow::ClearPlace(SIZE frame) const
{
    if (!clearOf_ || !IsWindow(clearOf_->other))
        return std::nullopt;
    MONITORINFO info {};
    info.cbSize = sizeof info;
    RECT other {};
    POINT client {};
    if (!GetMonitorInfoW(MonitorFromWindow(clearOf_->other, MONITOR_DEFAULTTONEAREST), &info)
        || !GetWindowRect(clearOf_->other, &other) || !ClientToScreen(clearOf_->other, &client))
        return std::nullopt;
    const auto rect = [](const RECT& r) { return forms::Rect { r.left, r.top, r.right - r.left, r.bottom - r.top }; };
    const forms::Rect& keep = clearOf_->keep;
    const int dpi = clearOf_->otherDpi;
    const forms::Rect keepOnScreen { client.x + Scale(keep.X, dpi), client.y + Scale(keep.Y, dpi),
        Scale(keep.Width, dpi), Scale(keep.Height, dpi) };
    const std::optional<forms::Point> at
        = forms::ClearPlacement({ frame.cx, frame.cy }, rect(other), keepOnScreen, rect(info.rcWork));
    if (!at)
        return std::nullopt;
    return POINT { at->X, at->Y };
}

} // namespace Trelvo_counter2::win32
