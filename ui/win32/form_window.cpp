#include "form_window.h"

#include <windowsx.h>

#include "accessibility.h"
#include "button.h"
#include "color.h"
#include "dpi.h"
#include "forms/exit_codes.h"
#include "label.h"
#include "drawing_surface.h"
#include "list_view.h"
#include "picture_box.h"
#include "radio_button.h"
#include "resource_set.h"
#include "save_file_dialog.h"
#include "text_box.h"
#include "timer.h"
#include "wide_text.h"

#include <objbase.h>

#include <algorithm>

namespace Trelvo_counter2::forms {

std::unique_ptr<FormPeer> NewFormPeer(Form& form)
{
    return std::make_unique<win32::FormWindow>(form);
}

} // namespace Trelvo_counter2::forms

namespace Trelvo_counter2::win32 {

namespace {

// A fixed single border: a title bar with the close and minimise boxes, no
// sizing frame and no maximise box.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Notices the form posts to itself, so that they run after the message that
// caused them has been handled completely.
constexpr UINT kLeaveNotice = WM_APP + 1;       // wParam: the text box's ID
constexpr UINT kPictureLoadNotice = WM_APP + 2; // wParam: the picture box's ID
// The accessibility annotations start this long after the first frame: after
// the illustration, which follows the frame, and long before anyone could
// move to a control.
constexpr UINT_PTR kAnnotationsTimer = 0x7A00; // far above the form's timers (1, 2, ...)
constexpr UINT kAnnotationsDelayMs = 60;

DWORD FormExStyle(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

} // namespace

FormWindow::FormWindow(forms::Form& form)
    : form_(form)
{
    annotations_ = std::make_unique<AccessibleAnnotations>();
    palette_ = SystemPaletteNow();
    backColor_ = FromColorRef(GetSysColor(COLOR_BTNFACE));
    MakeBackBrush();

    static const bool registered = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &FormWindow::WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    CreateWindowExW(0, kFormWindowClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = DpiOf(window_);
    ApplyClientSize();
}

FormWindow::~FormWindow()
{
    disposing_ = true;
    timers_.clear();
    if (window_) {
        closing_ = true;
        DestroyWindow(window_);
    }
    radioButtons_.clear();
    controls_.clear();
    annotations_.reset();
    if (comStarted_)
        CoUninitialize();
}

void FormWindow::EnsureCom()
{
    if (!comStarted_)
        comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

// ---- Making controls -------------------------------------------------------

template <class Control>
Control& FormWindow::AddControl()
{
    const int id = static_cast<int>(controls_.size()) + 1;
    auto control = std::make_unique<Control>(*this, id);
    Control& made = *control;
    controls_.push_back(std::move(control));
    return made;
}

forms::Button& FormWindow::NewButton()
{
    return AddControl<Button>();
}

forms::TextBox& FormWindow::NewTextBox()
{
    return AddControl<TextBox>();
}

forms::Label& FormWindow::NewLabel()
{
    return AddControl<Label>();
}

forms::RadioButton& FormWindow::NewRadioButton()
{
    RadioButton& option = AddControl<RadioButton>();
    radioButtons_.push_back(&option);
    return option;
}

forms::PictureBox& FormWindow::NewPictureBox()
{
    return AddControl<PictureBox>();
}

forms::DrawingSurface& FormWindow::NewDrawingSurface()
{
    return AddControl<DrawingSurface>();
}

forms::ListView& FormWindow::NewListView()
{
    return AddControl<ListView>();
}

forms::Timer& FormWindow::NewTimer()
{
    timers_.push_back(std::make_unique<Timer>(window_, timers_.size() + 1));
    return *timers_.back();
}

ChildControl* FormWindow::ControlOf(HWND window) const
{
    if (!window || GetParent(window) != window_)
        return nullptr;
    return ControlWithId(GetDlgCtrlID(window));
}

ChildControl* FormWindow::ControlWithId(int id) const
{
    if (id < 1 || id > static_cast<int>(controls_.size()))
        return nullptr;
    return controls_[static_cast<std::size_t>(id - 1)].get();
}

const RadioButton* FormWindow::RadioButtonOf(HWND window) const
{
    return dynamic_cast<const RadioButton*>(ControlOf(window));
}

// ---- The window's properties -----------------------------------------------

void FormWindow::SetText(const std::string& title)
{
    title_ = Widen(title);
    if (window_)
        SetWindowTextW(window_, title_.c_str());
}

std::string FormWindow::Text() const
{
    return Narrow(title_);
}

void FormWindow::SetBackColor(forms::Color color)
{
    backColor_ = color;
    MakeBackBrush();
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void FormWindow::MakeBackBrush()
{
    backBrush_.reset(CreateSolidBrush(ToColorRef(ShownColors(palette_, Surface::Window, backColor_, backColor_).back)));
}

void FormWindow::SetFixedClientSize(int width, int height)
{
    clientDesign_ = SIZE { width, height };
    ApplyClientSize();
}

DWORD FormWindow::Style() const
{
    return minimumDesign_ ? kFormStyle | WS_THICKFRAME | WS_MAXIMIZEBOX : kFormStyle;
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
    for (const auto& control : controls_)
        control->Relayout();
    if (form_.Resize && !disposing_)
        form_.Resize();
}

void FormWindow::ApplyClientSize()
{
    if (!window_)
        return;
    const SIZE client { Scale(clientDesign_.cx, dpi_), Scale(clientDesign_.cy, dpi_) };
    const SIZE frame = FrameSizeForClient(client, Style(), FormExStyle(window_), dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Controls that size themselves stop at the (new) right edge.
    for (const auto& control : controls_)
        control->Relayout();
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

HDC FormWindow::MeasuringDC()
{
    if (!measuring_)
        measuring_.emplace(nullptr);
    return measuring_->get();
}

void FormWindow::Show()
{
    if (!window_)
        return;
    if (layoutHeld_) {
        layoutHeld_ = false;
        for (const auto& control : controls_)
            control->Relayout();
        for (const auto& control : controls_)
            control->BeforeFirstShow();
    }
    if (centre_)
        PlaceInMiddleOfWorkArea(); // the final size is known now
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    // What the first frame does not need comes after it: the accessibility
    // annotations (and COM, which they bring).
    if (!annotations_->Started())
        SetTimer(window_, kAnnotationsTimer, kAnnotationsDelayMs, nullptr);
}

void FormWindow::Close()
{
    RequestClose();
}

bool FormWindow::RequestClose()
{
    if (!window_ || closing_)
        return true;
    forms::FormClosingEventArgs closing;
    if (form_.FormClosing)
        form_.FormClosing(closing);
    if (closing.Cancel)
        return false;
    CloseApproved();
    return true;
}

void FormWindow::CloseApproved()
{
    closing_ = true;
    if (window_)
        DestroyWindow(window_);
}

void FormWindow::ShowMessage(const std::string& text, const std::string& caption)
{
    // Owned by the window: it stays above it (and above other windows, as the
    // window is topmost), and the window takes no input until it is closed.
    MessageBoxW(window_, Widen(text).c_str(), Widen(caption).c_str(), MB_OK);
}

std::optional<std::string> FormWindow::ChooseSaveFile(const forms::SaveFileRequest& request)
{
    return win32::ChooseSaveFile(window_, request);
}

// ---- What the controls ask -------------------------------------------------

void FormWindow::FocusControl(HWND control)
{
    if (!window_ || !control)
        return;
    focusOnActivation_ = control;
    if (GetActiveWindow() == window_)
        SetFocus(control);
}

void FormWindow::AddShortcut(char letter, std::function<void()> press) { shortcuts_[letter] = std::move(press); }

bool FormWindow::HasShortcut(char letter) const { return shortcuts_.count(letter) != 0; }

bool FormWindow::PressShortcut(char letter)
{
    const auto found = shortcuts_.find(letter);
    if (found == shortcuts_.end())
        return false;
    const std::function<void()> press = found->second; // the handler may close the window
    press();
    return true;
}

void FormWindow::PostLeave(const TextBox& box)
{
    if (window_)
        PostMessageW(window_, kLeaveNotice, static_cast<WPARAM>(box.Id()), 0);
}

void FormWindow::PostPictureLoad(HWND window, int boxId)
{
    if (window)
        PostMessageW(window, kPictureLoadNotice, static_cast<WPARAM>(boxId), 0);
}

int FormWindow::ExitCode() const
{
    return destroyedFromOutside_ ? kExitWindowDestroyed : kExitClosed;
}

bool FormWindow::OwnThreadWindow(HWND window) const
{
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// ---- The window procedure --------------------------------------------------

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
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != FALSE);
        return 0;
    case WM_COMMAND:
        OnCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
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
        ShowContextMenu(POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        return 0;
    case WM_SYSCOMMAND:
        if (OnMenuCommand(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_GETMINMAXINFO:
        if (minimumDesign_) {
            const SIZE minimum = FrameSizeForClient(
                SIZE { Scale(minimumDesign_->cx, dpi_), Scale(minimumDesign_->cy, dpi_) }, Style(), FormExStyle(window_), dpi_);
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT { minimum.cx, minimum.cy };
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

// ---- Handlers --------------------------------------------------------------

void FormWindow::OnClose()
{
    if (!disposing_)
        RequestClose();
}

LRESULT FormWindow::OnQueryEndSession()
{
    if (disposing_ || closing_)
        return TRUE;
    forms::FormClosingEventArgs closing;
    if (form_.FormClosing)
        form_.FormClosing(closing);
    // Allowed, WM_ENDSESSION says whether the session really ends; refused,
    // the window stays as it was.
    return closing.Cancel ? FALSE : TRUE;
}

void FormWindow::OnEndSession(bool ending)
{
    if (disposing_)
        return;
    if (ending) {
        CloseApproved(); // FormClosing allowed it at WM_QUERYENDSESSION
        return;
    }
    if (form_.SessionGoesOn)
        form_.SessionGoesOn();
}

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
        if (active_ && !disposing_ && !closing_) {
            active_ = false;
            if (form_.Deactivate)
                form_.Deactivate();
        }
        active_ = false;
        return;
    }
    // Back to the control that had the focus, or the first tab stop.
    if (!IsIconic(window_)) {
        HWND target = focusOnActivation_;
        if (!target || !IsWindow(target) || !IsChild(window_, target))
            target = GetNextDlgTabItem(window_, nullptr, FALSE);
        SetFocus(target ? target : window_);
    }
    if (!active_ && !disposing_ && !closing_) {
        active_ = true;
        if (form_.Activated)
            form_.Activated();
    }
    active_ = true;
}

void FormWindow::OnActivateApp(bool active)
{
    // The program lost the activation from another of its windows (its
    // message box): the keys go elsewhere now.
    if (!active && active_ && !disposing_ && !closing_) {
        active_ = false;
        if (form_.Deactivate)
            form_.Deactivate();
    }
}

FormWindow* FormWindow::Of(HWND window)
{
    const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    wchar_t name[64] {};
    if (!root || !GetClassNameW(root, name, 64) || lstrcmpW(name, kFormWindowClass) != 0)
        return nullptr;
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

// Menu commands are numbered above the system's own (which are 0xF000 and up
// in the window menu, and low in a context menu of ours).
constexpr UINT kFirstMenuCommand = 0x100;

void FormWindow::AddMenuItem(const std::string& text, std::function<void()> choose)
{
    menuItems_.emplace_back(Widen(text), std::move(choose));
    if (!window_)
        return;
    HMENU system = GetSystemMenu(window_, FALSE);
    if (menuItems_.size() == 1)
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(system, MF_STRING, kFirstMenuCommand + menuItems_.size() - 1, menuItems_.back().first.c_str());
}

void FormWindow::ShowContextMenu(POINT at)
{
    if (menuItems_.empty())
        return;
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < menuItems_.size(); ++i)
        AppendMenuW(menu, MF_STRING, kFirstMenuCommand + i, menuItems_[i].first.c_str());
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the window's corner
        at = POINT { 0, 0 };
        ClientToScreen(window_, &at);
    }
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    DestroyMenu(menu);
    OnMenuCommand(chosen);
}

bool FormWindow::OnMenuCommand(UINT id)
{
    if (id < kFirstMenuCommand || id >= kFirstMenuCommand + menuItems_.size() || disposing_)
        return false;
    const auto choose = menuItems_[id - kFirstMenuCommand].second;
    choose();
    return true;
}

void FormWindow::Activate()
{
    if (!window_)
        return;
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
}

bool FormWindow::TakeDialogKey(MSG& message)
{
    if (!dialogKeys_ || !window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    // Esc is taken here: IsDialogMessage would send IDCANCEL, which is also
    // the ID of one of the window's own controls.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        if (form_.Cancel && !disposing_)
            form_.Cancel();
        return true;
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

void FormWindow::OnCommand(WORD notification, HWND control)
{
    // Only a control's own notice counts: a menu or accelerator command
    // carries no window, and an ID alone could name the wrong control.
    if (ChildControl* child = ControlOf(control))
        child->OnCommand(notification);
}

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

void FormWindow::OnTimer(UINT_PTR id)
{
    if (id == kAnnotationsTimer) {
        KillTimer(window_, kAnnotationsTimer);
        annotations_->Start();
        return;
    }
    if (disposing_ || id < 1 || id > timers_.size())
        return;
    timers_[id - 1]->OnTimer();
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

void FormWindow::OnDestroy()
{
    // Destroyed without a close we granted: by another program, or by the
    // system. The program still ends, and says so in its exit code.
    if (!closing_)
        destroyedFromOutside_ = true;
    for (const auto& timer : timers_)
        KillTimer(window_, timer->Id());
}

void FormWindow::OnNcDestroy()
{
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    // The message loop ends with its window, but not when the form is being
    // disposed after its loop has already ended.
    if (!disposing_ && main_)
        PostQuitMessage(ExitCode());
}

void FormWindow::OnLeaveNotice(int controlId)
{
    if (auto* box = dynamic_cast<TextBox*>(ControlWithId(controlId)); box && !disposing_)
        box->RaiseLeave();
}

void FormWindow::OnColorsChanged()
{
    const SystemPalette now = SystemPaletteNow();
    if (now != palette_)
        UsePalette(now);
}

void FormWindow::UsePalette(const SystemPalette& palette)
{
    palette_ = palette;
    MakeBackBrush();
    if (window_)
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
}

void FormWindow::OnPictureLoadNotice(int controlId)
{
    if (auto* box = dynamic_cast<PictureBox*>(ControlWithId(controlId)))
        box->LoadPicture();
}

} // namespace Trelvo_counter2::win32
