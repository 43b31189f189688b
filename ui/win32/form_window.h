#pragma once

#include "command_table.h"
#include "control_host.h"
#include "font_cache.h"
#include "form_life_cycle.h"
#include "forms/form.h"
#include "gdi_handles.h"
#include "shown_colors.h"
#include "window_names.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Trelvo_counter2::win32 {

class Timer;

// The window class of every form of the program; a program reading the
// window from outside finds it by this class and its title.
inline constexpr wchar_t kFormWindowClass[] = L"Trelvo_counter2.Form";

// The Win32 side of a form: one top-level window of the class above, with a
// fixed single border (or a sizing one), and its controls as child windows
// with IDs from kFirstControlId (control_ids.h) up, in the order they were
// made, stacked in the order of their tab indexes.
//
// The window itself, as its controls, is made at the first Show, once the
// form's code has said what it is: in its place, at its size, on top when
// asked, with its title. Until then what the code asks of it (its title,
// name, icon, menu items, timers, place on top) is only noted here and
// applied as the window is made, and the form is laid out at the DPI the
// window will have. A form never shown is open until it is closed.
//
// Where each job lives:
// - form_window.cpp: making the window and its controls, what the controls
//   ask of it (ControlHost, control_host.h), its title and colours;
// - form_frame.cpp: its size, DPI, icons and place on the screen;
// - form_messages.cpp: the window procedure, which hands each message to a
//   named handler and raises the form's events (their rules: forms/form.h);
//   a window of this thread (the form's own message box) is told apart by
//   WM_ACTIVATE's other window;
// - form_default_button.cpp: the button Enter presses (SetAcceptButton);
// - form_life_cycle.h: closing, the session's end and the window's destruction;
// - command_table.h: the Alt+letter keys and the menus;
// - message_loop.h: what the message loop asks of the window first.
// The keyboard focus is kept per window as a dialog keeps it: the control
// that had it gets it back when the window is activated again.
class FormWindow final : public forms::FormPeer, public ControlHost {
public:
    explicit FormWindow(forms::Form& form);
    ~FormWindow() override;

    forms::Button& NewButton() override;
    forms::TextBox& NewTextBox() override;
    forms::Label& NewLabel() override;
    forms::RadioButton& NewRadioButton() override;
    forms::PictureBox& NewPictureBox() override;
    forms::DrawingSurface& NewDrawingSurface() override;
    forms::ListView& NewListView() override;
    forms::Timer& NewTimer() override;

    void SetName(const std::string& name) override;
    void SetText(const std::string& title) override;
    std::string Text() const override;
    void SetFont(const forms::Font& font) override { defaultFont_ = font; }
    void SetBackColor(forms::Color color) override;
    void SetFixedClientSize(int width, int height) override;
    void SetResizableClientSize(forms::Size initial, forms::Size minimum) override;
    forms::Size ClientSize() const override { return { clientDesign_.cx, clientDesign_.cy }; }
    void UseDialogKeys() override { dialogKeys_ = true; }
    void SetAcceptButton(forms::Button& button) override;
    void AddShortcutKey(char letter, std::function<void()> press) override { AddShortcut(letter, std::move(press)); }
    bool IsOpen() const override;
    void Activate() override;
    void AddControlKey(char letter, std::function<void()> press) override
    {
        commands_.AddControlKey(letter, std::move(press));
    }
    void AddMenuItem(const std::string& text, std::function<void()> choose, std::function<bool()> enabled) override;
    void SetTopMost(bool topMost) override;
    void SetOwner(forms::FormPeer& owner) override;
    void SetIcon(const std::string& resourceEntry) override;
    void CenterOnScreen() override;
    void PlaceClearOf(const forms::FormPeer& other, forms::Rect keep) override;
    void OfferSpaceKey(std::function<bool()> press) override { spaceKey_ = std::move(press); }
    void Show() override;
    void Close() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseSaveFile(const forms::SaveFileRequest& request) override;

    // What the controls ask of their window (ControlHost).
    HWND Handle() const override { return window_; }
    int Dpi() const override { return dpi_; }
    int ClientDesignWidth() const override { return clientDesign_.cx; }
    int RightStopFor(const ChildControl& control) const override;
    using ControlHost::FontFor;
    HFONT FontFor(const forms::Font& font, int averageWidth) override { return fonts_.Get(font, dpi_, averageWidth); }
    const forms::Font& DefaultFont() const override { return defaultFont_; }
    HDC MeasuringDC() override;
    forms::Color BackColor() const override { return backColor_; }
    const SystemPalette& Palette() const override { return palette_; }
    HBRUSH BackBrush() const override { return backBrush_.get(); }
    void FocusControl(ChildControl& control) override;
    void AddShortcut(char letter, std::function<void()> press) override { commands_.AddShortcut(letter, std::move(press)); }
    const std::vector<RadioButton*>& RadioButtons() const override { return radioButtons_; }
    ChildControl* ControlOf(HWND window) const override;
    void TabOrderChanged() override;
    AccessibleAnnotations& Annotations() override { return *annotations_; }
    WindowNames& Names() override { return names_; }
    void EnsureCom() override;
    void PostLeave(int controlId) override;
    void PostPictureLoad(int controlId) override;

    // What the message loop (message_loop.h) asks of the window.
    // The form window a message is for, if any.
    static FormWindow* Of(HWND window);
    CommandTable& Commands() { return commands_; }
    // True when the window took the message as a dialog key.
    bool TakeDialogKey(MSG& message);
    // True when the window took the message as its space key (OfferSpaceKey;
    // form_space_key.cpp).
    bool TakeSpaceKey(const MSG& message);
    // The window whose closing ends the message loop (Application::Run's).
    void MakeMain() { main_ = true; }
    // The program's exit code once the window has gone.
    int ExitCode() const { return life_.ExitCode(); }

    // Draws the window in `palette` from now on (the system's, when its
    // colours change; a contrast theme's, in tests, where Wine reports none).
    void UsePalette(const SystemPalette& palette);

private:
    // Notices the window posts to itself (PostLeave, PostPictureLoad).
    static constexpr UINT kLeaveNotice = WM_APP + 1;       // wParam: the text box's ID
    static constexpr UINT kPictureLoadNotice = WM_APP + 2; // wParam: the picture box's ID

    // form_messages.cpp
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnActivate(WORD state, HWND other);
    void OnActivateApp(bool active);
    void TakeBackActivation();
    void RaiseActivated(bool active);
    void OnCommand(WPARAM wParam, HWND control);
    bool RunCommand(UINT id);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnEraseBackground(HDC dc);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnNcDestroy();
    void OnLeaveNotice(int controlId);
    void OnPictureLoadNotice(int controlId);
    // WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, WM_THEMECHANGED: the colours again.
    void OnColorsChanged();
    void StartAfterFirstFrame();
    bool OwnThreadWindow(HWND window) const;
    // DM_GETDEFID: the button Enter presses (form_default_button.cpp).
    LRESULT DefaultButtonId() const;

    // form_frame.cpp
    DWORD Style() const;
    // The extended style the window has, or is made with.
    DWORD ExStyle() const;
    // Where the window is made: at its size for the client area, in the
    // middle of the primary monitor when asked, else where Windows puts a
    // new window.
    RECT FrameToMake() const;
    // The window was made at another DPI than the one it was laid out at.
    void OnMadeAtDpi(int dpi);
    void OnSize(int width, int height);
    void OnDpiChanged(int dpi, const RECT& suggested);
    SIZE OnGetDpiScaledSize(int dpi);
    void OnGetMinMaxInfo(MINMAXINFO& limits) const;
    void ApplyClientSize();
    void PlaceInMiddleOfWorkArea();
    // Where PlaceClearOf puts a frame of `frame` size, if its other window
    // is still there and its monitor has room.
    std::optional<POINT> ClearPlace(SIZE frame) const;
    void LoadIcons();

    // form_window.cpp
    // At the first showing: the window, as everything noted so far says.
    bool MakeWindow();
    void MakeBackBrush();
    ChildControl* ControlWithId(int id) const;
    template <class Control>
    Control& AddControl();
    // At the first showing: every control's window, made in tab order, so
    // that they are stacked in it.
    void MakeControlWindows();
    void RelayoutControls();

    forms::Form& form_;
    FormLifeCycle life_;
    HWND window_ = nullptr;
    FormWindow* owner_ = nullptr; // the window this one is kept above: its owner window
    bool made_ = false; // the window has been made (and may be gone again)
    std::unique_ptr<AccessibleAnnotations> annotations_;
    WindowNames names_;
    std::wstring name_;
    int dpi_ = 96;
    std::wstring title_;
    forms::Font defaultFont_ { forms::kMicrosoftSansSerif, 8.25f };
    forms::Color backColor_; // until set: the system's colour for dialogs
    UniqueBrush backBrush_;
    SIZE clientDesign_ { 300, 300 };
    std::optional<SIZE> minimumDesign_; // a resizable window's smallest client area
    bool centre_ = false;
    struct ClearOf {
        HWND other = nullptr;
        int otherDpi = 96;
        forms::Rect keep; // design pixels of the other's client area
    };
    std::optional<ClearOf> clearOf_;
    std::function<bool()> spaceKey_;
    bool spaceHeld_ = false; // a space key taken: its repeats and release are the window's
    bool ideographicHeld_ = false; // the same, for an ideographic space typed as a character
    bool topMost_ = false;
    bool shownBefore_ = false; // the controls' windows are made at the first showing
    SystemPalette palette_;
    bool comStarted_ = false; // by EnsureCom, ended with the window
    std::string iconEntry_;
    UniqueIcon bigIcon_, smallIcon_;
    FontCache fonts_;
    std::optional<MemoryDC> measuring_;

    std::vector<std::unique_ptr<ChildControl>> controls_;
    std::vector<const ChildControl*> tabOrder_; // as the windows are stacked now
    std::vector<RadioButton*> radioButtons_;
    std::vector<std::unique_ptr<Timer>> timers_;
    CommandTable commands_;

    HWND focusOnActivation_ = nullptr;
    ChildControl* focusWhenMade_ = nullptr; // asked for before the first showing
    bool active_ = false;
    bool dialogKeys_ = false;
    int acceptButtonId_ = 0; // none
    bool main_ = false;
};

} // namespace Trelvo_counter2::win32
