#pragma once

#include "font_cache.h"
#include "forms/form.h"
#include "gdi_handles.h"
#include "shown_colors.h"

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Trelvo_counter2::win32 {

class AccessibleAnnotations;
class ChildControl;
class PictureBox;
class RadioButton;
class TextBox;
class Timer;

// The window class of every form of the program; a program reading the
// window from outside finds it by this class and its title.
inline constexpr wchar_t kFormWindowClass[] = L"Trelvo_counter2.Form";

// The Win32 side of a form: one top-level window of the class above, with a
// fixed single border, and its controls as child windows with IDs 1, 2, ...
// in the order they were made. Its window procedure hands each message to a
// named handler below, and raises the form's events:
// - FormClosing for every close request: WM_CLOSE (the close box, Alt+F4,
//   the system menu, another program), Close() from code, and the session's
//   WM_QUERYENDSESSION, which is refused when the handler cancels.
// - Activated and Deactivate from WM_ACTIVATE; a move of the activation to
//   a window of this thread (the form's own message box) is no deactivation,
//   and the program losing the activation from such a window is one.
// - SessionGoesOn when a session that this form allowed to end goes on
//   after all (WM_ENDSESSION with FALSE: another program refused).
// The keyboard focus is kept per window as a dialog keeps it: the control
// that had it gets it back when the window is activated again.
class FormWindow final : public forms::FormPeer {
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

    void SetName(const std::string& name) override { name_ = name; }
    void SetText(const std::string& title) override;
    std::string Text() const override;
    void SetFont(const forms::Font& font) override { defaultFont_ = font; }
    void SetBackColor(forms::Color color) override;
    void SetFixedClientSize(int width, int height) override;
    void SetResizableClientSize(forms::Size initial, forms::Size minimum) override;
    forms::Size ClientSize() const override { return { clientDesign_.cx, clientDesign_.cy }; }
    void UseDialogKeys() override { dialogKeys_ = true; }
    void AddShortcutKey(char letter, std::function<void()> press) override { AddShortcut(letter, std::move(press)); }
    bool IsOpen() const override { return window_ != nullptr; }
    void Activate() override;
    void AddMenuItem(const std::string& text, std::function<void()> choose) override;
    // The window whose closing ends the message loop (Application::Run's).
    void MakeMain() { main_ = true; }
    // The form window a message is for, if any.
    static FormWindow* Of(HWND window);
    // The message loop offers every message to the window it is for first:
    // true when the window took it as a dialog key.
    bool TakeDialogKey(MSG& message);
    void SetTopMost(bool topMost) override;
    void SetIcon(const std::string& resourceEntry) override;
    void CenterOnScreen() override;
    void Show() override;
    void Close() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseSaveFile(const forms::SaveFileRequest& request) override;

    // What the controls ask of their window.
    HWND Handle() const { return window_; }
    int Dpi() const { return dpi_; }
    // Until the window is first shown, controls only note their bounds,
    // fonts and texts: the window lays them all out once, when it shows,
    // instead of after every setting (each a round of window moves and text
    // measuring).
    bool LayoutHeld() const { return layoutHeld_; }
    HFONT FontFor(const forms::Font& font, int averageWidth = 0) { return fonts_.Get(font, dpi_, averageWidth); }
    const forms::Font& DefaultFont() const { return defaultFont_; }
    // A device context for measuring text in the window's fonts: a memory
    // one, made once, which unlike a window's own needs no trip to the
    // window system for each measure.
    HDC MeasuringDC();
    // The window's back colour as given (a system colour, by its name).
    forms::Color BackColor() const { return backColor_; }
    // The user's colour scheme, read when the window is made and again
    // whenever the system's colours or its contrast theme change.
    const SystemPalette& Palette() const { return palette_; }
    // Draws the window in `palette` from now on (the system's, when its
    // colours change; a contrast theme's, in tests, where Wine reports none).
    void UsePalette(const SystemPalette& palette);
    HBRUSH BackBrush() const { return backBrush_.get(); }
    int ClientDesignWidth() const { return clientDesign_.cx; }
    AccessibleAnnotations& Annotations() { return *annotations_; }
    // COM on the window's thread, from the first call to the window's end:
    // started only when something needs it (the picture decoder), not for
    // the first frame.
    void EnsureCom();
    const std::vector<RadioButton*>& RadioButtons() const { return radioButtons_; }
    const RadioButton* RadioButtonOf(HWND window) const;
    // Moves the focus to the control now if the window is active, and in
    // any case makes it the control that gets the focus on activation.
    void FocusControl(HWND control);
    void PostLeave(const TextBox& box);
    // Alt and a letter ('A' to 'Z'), and what it presses. The input box
    // hands the window every Alt+letter it gets: the keyboard focus never
    // leaves it, so no dialog manager or menu would see the key.
    void AddShortcut(char letter, std::function<void()> press);
    bool HasShortcut(char letter) const;
    bool PressShortcut(char letter);
    // A picture box's notice (LoadPicture), posted to the form `window` from
    // any thread.
    static void PostPictureLoad(HWND window, int boxId);

    // The program's exit code once the window has gone.
    int ExitCode() const;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnClose();
    LRESULT OnQueryEndSession();
    void OnEndSession(bool ending);
    void OnActivate(WORD state, HWND other);
    void OnActivateApp(bool active);
    void OnCommand(WORD notification, HWND control);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnEraseBackground(HDC dc);
    void OnTimer(UINT_PTR id);
    void OnDpiChanged(int dpi, const RECT& suggested);
    SIZE OnGetDpiScaledSize(int dpi);
    void OnDestroy();
    void OnNcDestroy();
    void OnLeaveNotice(int controlId);
    void OnPictureLoadNotice(int controlId);
    // WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, WM_THEMECHANGED: the colours again.
    void OnColorsChanged();
    void MakeBackBrush();

    // Raises FormClosing; closes the window unless the handler cancels.
    bool RequestClose();
    void CloseApproved();
    void ApplyClientSize();
    void PlaceInMiddleOfWorkArea();
    void LoadIcons();
    ChildControl* ControlOf(HWND window) const;
    ChildControl* ControlWithId(int id) const;
    template <class Control>
    Control& AddControl();
    bool OwnThreadWindow(HWND window) const;

    forms::Form& form_;
    HWND window_ = nullptr;
    std::unique_ptr<AccessibleAnnotations> annotations_;
    int dpi_ = 96;
    std::string name_;
    std::wstring title_;
    forms::Font defaultFont_ { forms::kMicrosoftSansSerif, 8.25f };
    forms::Color backColor_; // until set: the system's colour for dialogs
    UniqueBrush backBrush_;
    SIZE clientDesign_ { 300, 300 };
    std::optional<SIZE> minimumDesign_; // a resizable window's smallest client area
    DWORD Style() const;
    void OnSize(int width, int height);
    bool centre_ = false;
    bool layoutHeld_ = true;
    SystemPalette palette_;
    bool comStarted_ = false; // by EnsureCom, ended with the window
    std::string iconEntry_;
    UniqueIcon bigIcon_, smallIcon_;
    FontCache fonts_;
    std::optional<MemoryDC> measuring_;

    std::vector<std::unique_ptr<ChildControl>> controls_;
    std::vector<RadioButton*> radioButtons_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::map<char, std::function<void()>> shortcuts_;

    HWND focusOnActivation_ = nullptr;
    bool active_ = false;
    bool closing_ = false;      // our own close: a close request was granted
    bool disposing_ = false;    // the form is going: no more events
    bool destroyedFromOutside_ = false;
    bool dialogKeys_ = false;
    bool main_ = false;
    std::vector<std::pair<std::wstring, std::function<void()>>> menuItems_;
    void ShowContextMenu(POINT at);
    bool OnMenuCommand(UINT id);
};

} // namespace Trelvo_counter2::win32
