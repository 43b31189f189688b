#include "form_window.h"

#include "accessibility.h"
#include "button.h"
#include "color.h"
#include "control_ids.h"
#include "dpi.h"
#include "drawing_surface.h"
#include "label.h"
#include "list_view.h"
#include "picture_box.h"
#include "radio_button.h"
#include "resource_ids.h"
#include "save_file_dialog.h"
#include "tab_order.h"
#include "text_box.h"
#include "timer.h"
#include "wide_text.h"

#include <commctrl.h>
#include <objbase.h>

#include <utility>

namespace Trelvo_counter2::forms {

std::unique_ptr<FormPeer> NewFormPeer(Form& form)
{
    return std::make_unique<win32::FormWindow>(form);
}

} // namespace Trelvo_counter2::forms

namespace Trelvo_counter2::win32 {

FormWindow::FormWindow(forms::Form& form)
    : form_(form)
    , life_(form)
{
    annotations_ = std::make_unique<AccessibleAnnotations>();
    palette_ = SystemPaletteNow();
    backColor_ = FromColorRef(GetSysColor(COLOR_BTNFACE));
    MakeBackBrush();
    // Laid out until the first showing at the DPI a new window gets; the
    // window itself is made then (MakeWindow).
    dpi_ = DpiOf(nullptr);
}

FormWindow::~FormWindow()
{
    timers_.clear();
    life_.Dispose(window_);
    radioButtons_.clear();
    tabOrder_.clear();
    controls_.clear();
    annotations_.reset();
    if (comStarted_)
        CoUninitialize();
}

bool FormWindow::MakeWindow()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &FormWindow::WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Every window of the program shows its icon, in the title bar and
        // on the task bar, from the moment it is made (LoadIcons then sets
        // the window's own at its DPI). Shared icons: the system keeps them.
        windowClass.hIcon = static_cast<HICON>(LoadImageW(windowClass.hInstance,
            MAKEINTRESOURCEW(TRELVO_WINDOW_ICON), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance,
            MAKEINTRESOURCEW(TRELVO_WINDOW_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
            GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        windowClass.lpszClassName = kFormWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    // In its place, at its size and on top from the start: nothing moves,
    // sizes or restacks the window before it shows.
    const RECT frame = FrameToMake();
    CreateWindowExW(ExStyle(), kFormWindowClass, title_.c_str(), Style(), frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, owner_ ? owner_->Handle() : nullptr, nullptr,
        GetModuleHandleW(nullptr), this);
    if (!window_)
        return false;
    made_ = true;
    if (const int dpi = DpiOf(window_); dpi != dpi_)
        OnMadeAtDpi(dpi);
    LoadIcons();
    commands_.WindowMade(window_);
    if (!name_.empty())
        names_.Set(window_, name_);
    for (const auto& timer : timers_)
        timer->WindowMade();
    return true;
}

bool FormWindow::IsOpen() const
{
    return window_ != nullptr || (!made_ && life_.Now() == FormLifeCycle::State::Open);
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
    const int id = kFirstControlId + static_cast<int>(controls_.size());
    auto control = std::make_unique<Control>(*this, id);
    Control& made = *control;
    controls_.push_back(std::move(control));
    if (shownBefore_) { // a control added to a shown window is made at once
        made.MakeWindow();
        tabOrder_.push_back(&made); // a new child window is stacked below the others
    }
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
    timers_.push_back(std::make_unique<Timer>(*this, timers_.size() + 1));
    return *timers_.back();
}

ChildControl* FormWindow::ControlOf(HWND window) const
{
    if (!window || !window_ || GetParent(window) != window_)
        return nullptr;
    return ControlWithId(GetDlgCtrlID(window));
}

ChildControl* FormWindow::ControlWithId(int id) const
{
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size()))
        return nullptr;
    return controls_[static_cast<std::size_t>(index)].get();
}

void FormWindow::RelayoutControls()
{
    for (const auto& control : controls_)
        control->Relayout();
}

void FormWindow::MakeControlWindows()
{
    // A new child window is stacked below the others: made in tab order,
    // the windows are stacked in it.
    const std::vector<ChildControl*> ordered = InTabOrder(controls_);
    for (ChildControl* control : ordered)
        control->MakeWindow();
    tabOrder_.assign(ordered.begin(), ordered.end());
    if (focusWhenMade_)
        FocusControl(*std::exchange(focusWhenMade_, nullptr));
}

void FormWindow::TabOrderChanged()
{
    if (shownBefore_) // before, the first showing makes them in order
        StackByTabIndex(controls_, tabOrder_);
}

// ---- The window's properties -----------------------------------------------

void FormWindow::SetName(const std::string& name)
{
    name_ = Widen(name);
    if (window_)
        names_.Set(window_, name_);
}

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

void FormWindow::UsePalette(const SystemPalette& palette)
{
    palette_ = palette;
    MakeBackBrush();
    if (window_)
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
}

void FormWindow::AddMenuItem(const std::string& text, std::function<void()> choose, std::function<bool()> enabled)
{
    commands_.AddMenuItem(window_, Widen(text), std::move(choose), std::move(enabled));
}

HDC FormWindow::MeasuringDC()
{
    if (!measuring_)
        measuring_.emplace(nullptr);
    return measuring_->get();
}

void FormWindow::Show()
{
    if (!IsOpen()) // closed: the program makes the form anew
        return;
    if (!window_ && !MakeWindow())
        return;
    const bool first = !shownBefore_;
    if (first) {
        shownBefore_ = true;
        MakeControlWindows();
    } else if (centre_) {
        PlaceInMiddleOfWorkArea(); // made there at the first showing
    }
    ShowWindow(window_, SW_SHOW);
    if (first)
        for (const auto& control : controls_)
            control->BeforeFirstPaint();
    UpdateWindow(window_);
    StartAfterFirstFrame();
}

void FormWindow::Activate()
{
    if (!window_)
        Show(); // not shown yet: shown now, and brought to the front as a shown one
    if (!window_)
        return;
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
}

void FormWindow::Close()
{
    const bool neverMade = !made_;
    // A form never shown has no window to destroy: a close it grants ends it
    // here, as the window's last message would.
    if (life_.RequestClose(window_) && neverMade && life_.Now() == FormLifeCycle::State::Closing)
        life_.OnNcDestroy(main_);
}

void FormWindow::ShowMessage(const std::string& text, const std::string& caption)
{
    // Owned by the window: it stays above it (and above other windows, as the
    // window is topmost), and the window takes no input until it is closed.
    MessageBoxW(window_, Widen(text).c_str(), Widen(caption).c_str(), MB_OK);
    TakeBackActivation();
}

// A box of the window's own has closed. Closing, it gave the activation back
// to the window, as Windows does. But should the activation have gone to no
// window while the box was up (under Wine, a change of the X focus that
// reached the program late gave it to the desktop), the box closed as an
// inactive one and gave nothing back: the keys would reach no window until
// a click. The window takes it back then, and its WM_ACTIVATE puts the focus
// in the control that had it. A window of another program, or another of
// ours, that has the activation keeps it: the person chose it.
void FormWindow::TakeBackActivation()
{
    if (!window_ || !IsWindowVisible(window_) || IsIconic(window_) || !IsWindowEnabled(window_))
        return;
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr || foreground == GetDesktopWindow())
        SetForegroundWindow(window_);
}

bool FormWindow::AskYesNo(const std::string& text, const std::string& caption)
{
    // A task dialog, not MessageBox's MB_YESNO: its buttons say はい and
    // いいえ whatever the system's language, as the rest of the window, and
    // Esc and the close box answer as いいえ does, which MB_YESNO refuses.
    // いいえ is the dialog's IDCANCEL button: Esc reaches a dialog as the
    // command IDCANCEL, and Wine's task dialog ends only on a command that
    // is one of its buttons (its TDF_ALLOW_DIALOG_CANCELLATION covers the
    // close box alone), so with an IDNO button Esc did nothing there.
    const std::wstring content = Widen(text), title = Widen(caption);
    const TASKDIALOG_BUTTON buttons[] = { { IDYES, L"はい" }, { IDCANCEL, L"いいえ" } };
    TASKDIALOGCONFIG config {};
    config.cbSize = sizeof config;
    config.hwndParent = window_;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszContent = content.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.nDefaultButton = IDYES;
    // Looked up, not linked: only the common controls of version 6 (which a
    // program's manifest asks for) have it, and a program without one must
    // still start.
    using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    const auto taskDialog = reinterpret_cast<TaskDialogFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")));
    int chosen = IDCANCEL;
    if (taskDialog == nullptr || FAILED(taskDialog(&config, &chosen, nullptr, nullptr)))
        chosen = MessageBoxW(window_, content.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION);
    TakeBackActivation();
    return chosen == IDYES;
}

std::optional<std::string> FormWindow::ChooseSaveFile(const forms::SaveFileRequest& request)
{
    return win32::ChooseSaveFile(window_, request);
}

// ---- What the controls ask -------------------------------------------------

void FormWindow::FocusControl(ChildControl& control)
{
    if (!control.Handle()) {
        focusWhenMade_ = &control;
        return;
    }
    if (!window_)
        return;
    focusOnActivation_ = control.Handle();
    if (GetActiveWindow() == window_)
        SetFocus(control.Handle());
}

void FormWindow::PostLeave(int controlId)
{
    if (window_)
        PostMessageW(window_, kLeaveNotice, static_cast<WPARAM>(controlId), 0);
}

void FormWindow::PostPictureLoad(int controlId)
{
    if (window_)
        PostMessageW(window_, kPictureLoadNotice, static_cast<WPARAM>(controlId), 0);
}

void FormWindow::OnLeaveNotice(int controlId)
{
    if (auto* box = dynamic_cast<TextBox*>(ControlWithId(controlId)); box && life_.RaisesEvents())
        box->RaiseLeave();
}

void FormWindow::OnPictureLoadNotice(int controlId)
{
    if (auto* box = dynamic_cast<PictureBox*>(ControlWithId(controlId)))
        box->LoadPicture();
}

} // namespace Trelvo_counter2::win32
