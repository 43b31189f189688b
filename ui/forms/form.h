#pragma once

#include "control_args.h"
#include "controls.h"
#include "drawing.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Trelvo_counter2::forms {

// What a closing handler may answer: Cancel keeps the window open.
struct FormClosingEventArgs {
    bool Cancel = false;
};

// What the save dialog is asked for.
struct SaveFileRequest {
    std::string title;        // the dialog's title
    std::string proposedName; // the file name it starts with
    std::string typeName;     // the kind of file, as the type list names it ("CSV")
    std::string extension;    // "csv": listed, and added to a name typed without one
};

class Form;

// What a platform provides for one top-level window: the window itself, its
// controls and timers (made and owned by the window), the modal message box.
// Each platform has one implementation (ui/qt, ui/win32).
class FormPeer {
public:
    virtual ~FormPeer() = default;

    virtual Button& NewButton() = 0;
    virtual TextBox& NewTextBox() = 0;
    virtual Label& NewLabel() = 0;
    virtual RadioButton& NewRadioButton() = 0;
    virtual PictureBox& NewPictureBox() = 0;
    virtual DrawingSurface& NewDrawingSurface() = 0;
    virtual ListView& NewListView() = 0;
    virtual Timer& NewTimer() = 0;

    virtual void SetName(const std::string& name) = 0;
    virtual void SetText(const std::string& title) = 0;
    virtual std::string Text() const = 0;
    // The font the window's controls start with.
    virtual void SetFont(const Font& font) = 0;
    virtual void SetBackColor(Color color) = 0;
    // A fixed border: the user cannot resize or maximise the window.
    virtual void SetFixedClientSize(int width, int height) = 0;
    // A border the user can drag, down to the minimum; the window raises
    // Resize whenever its client area changes size.
    virtual void SetResizableClientSize(Size initial, Size minimum) = 0;
    // The client area's size now, in design pixels.
    virtual Size ClientSize() const = 0;
    // Tab and Shift+Tab move between the controls that are tab stops, the
    // arrow keys between option buttons, and Esc raises Cancel, as in a
    // dialog. (The counter keeps the keyboard in its input box instead.)
    virtual void UseDialogKeys() = 0;
    // In a window with dialog keys: Enter presses `button` (the window's
    // default button, drawn as such) wherever the focus is, except on
    // another button, which Enter presses instead; a disabled default
    // button is not pressed.
    virtual void SetAcceptButton(Button& button) = 0;
    // Alt and the letter ('A' to 'Z') run `press` from anywhere in the window,
    // the focus staying where it is.
    virtual void AddShortcutKey(char letter, std::function<void()> press) = 0;
    // Ctrl and the letter ('A' to 'Z') run `press` from anywhere in the
    // window, before any control sees the key: a text box never takes it for
    // its own (Ctrl+Z never undoes what was typed there). A key held down
    // runs it once.
    virtual void AddControlKey(char letter, std::function<void()> press) = 0;
    // Whether the window is there to be shown again: a closed window of the
    // program's is made anew.
    virtual bool IsOpen() const = 0;
    // Brings a shown window to the front and gives it the keyboard.
    virtual void Activate() = 0;
    // An item of the menu a right-click on the window shows (on Windows also
    // of the window menu); "&" marks the item's key. `enabled`, when given,
    // is asked each time the menu opens: false greys the item.
    virtual void AddMenuItem(const std::string& text, std::function<void()> choose,
        std::function<bool()> enabled = {}) = 0;
    virtual void SetTopMost(bool topMost) = 0;
    // Kept above `owner` while both are shown, however the owner is raised
    // (a window of its own, on top too); called before the first Show. The
    // owner outlives it.
    virtual void SetOwner(FormPeer& owner) = 0;
    virtual void SetIcon(const std::string& resourceEntry) = 0;
    // The frame, title bar included, in the middle of its screen from the
    // first showing on.
    virtual void CenterOnScreen() = 0;
    // Before the window is first shown: its frame goes beside or below
    // `other`'s as it is on the screen now, clear of the whole of it, or else
    // clear of `keep` (a part of `other`'s client area that must stay in
    // sight); where the work area has no room for either, the window goes
    // where it would have gone (see ClearPlacement).
    virtual void PlaceClearOf(const FormPeer& other, Rect keep) = 0;
    // A space, or an ideographic space from the keyboard or an input
    // method, typed anywhere in the window is offered to `press` before any
    // control sees it, once a press (a held key's repeats are no new
    // press). When `press` answers true, the key is the window's: no control
    // sees the press, its repeats or its release. False leaves the key to
    // the control with the keyboard, as without.
    virtual void OfferSpaceKey(std::function<bool()> press) = 0;

    virtual void Show() = 0;
    // Raises FormClosing; unless it is cancelled the window closes and the
    // message loop ends.
    virtual void Close() = 0;
    // A modal box with an OK button; returns when the user closes it. The
    // window's timers go on ticking meanwhile.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // A modal question with はい and いいえ: true for はい; いいえ, Esc and
    // closing the box answer no.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // The platform's modal save dialog, starting in the user's documents
    // folder; it asks before a file is replaced. The chosen path (UTF-8), or
    // nothing when the user cancels.
    virtual std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) = 0;
};

// Made by the platform for a window of the program.
std::unique_ptr<FormPeer> NewFormPeer(Form& form);

// The program's top-level window: its events, and what its code may ask of
// it. A window class derives from it and builds its controls in its
// constructor through New...().
//
// - FormClosing: every request to close, whatever its source (the close box,
//   Alt+F4, the window manager, Close() from code, the desktop session ending).
//   Setting Cancel keeps the window open.
// - Activated: the window became the active window.
// - Deactivate: the keyboard focus left the window. A move of the
//   activation to the program's own message box is not a loss of focus; one
//   to another of its windows (the record) is, as to any other window.
// - SessionGoesOn: the desktop session asked whether it may end, and goes
//   on after all (another program, or this one, refused).
// - Resize: the client area of a resizable window changed size.
class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::function<void(FormClosingEventArgs&)> FormClosing;
    std::function<void()> Activated;
    std::function<void()> Deactivate;
    std::function<void()> SessionGoesOn;
    // The client area changed size (a resizable window): lay out again.
    std::function<void()> Resize;
    // Esc, in a window that moves between its controls by keyboard.
    std::function<void()> Cancel;

    void Show() { peer_->Show(); }
    void Close() { peer_->Close(); }
    // Whether the window is there to be shown again: a closed window of the
    // program's is made anew.
    bool IsOpen() const { return peer_->IsOpen(); }
    // Brings a shown window to the front and gives it the keyboard.
    void Activate() { peer_->Activate(); }
    // Above every window that is not on top too.
    void SetTopMost(bool topMost) { peer_->SetTopMost(topMost); }
    // Above `owner` while both are shown; before the first Show.
    void SetOwner(Form& owner) { peer_->SetOwner(owner.Peer()); }

    FormPeer& Peer() { return *peer_; }
    const FormPeer& Peer() const { return *peer_; }

protected:
    // A control or timer of the window, made and owned by it, as `args` say.
    Button& NewButton(ButtonArgs args);
    TextBox& NewTextBox(TextBoxArgs args);
    Label& NewLabel(LabelArgs args);
    RadioButton& NewRadioButton(RadioButtonArgs args);
    PictureBox& NewPictureBox(PictureBoxArgs args);
    DrawingSurface& NewDrawingSurface(DrawingSurfaceArgs args);
    ListView& NewListView(ListViewArgs args);
    Timer& NewTimer(TimerArgs args);

    // Releases the window and every control and timer it made; nothing is
    // raised afterwards. The derived window calls it first thing in its
    // destructor, while its handlers' objects still exist.
    void Dispose();

private:
    std::unique_ptr<FormPeer> peer_;
};

// The modal message box of the platform.
namespace MessageBox {
void Show(Form& owner, const std::string& text, const std::string& caption);
// はい or いいえ: true for はい.
bool AskYesNo(Form& owner, const std::string& text, const std::string& caption);
} // namespace MessageBox

// The platform's modal save dialog.
namespace SaveFileDialog {
std::optional<std::string> Show(Form& owner, const SaveFileRequest& request);
} // namespace SaveFileDialog

// The window's resource set: pictures stored under their entry names
// ("$this.Icon", "pictureBox1.Image"), which the platform resolves.
class ComponentResourceManager {
public:
    explicit ComponentResourceManager(std::string setName)
        : setName_(std::move(setName))
    {
    }
    const std::string& SetName() const { return setName_; }
    // The entry's full name, "<set>/<entry>".
    std::string GetObject(const std::string& entry) const { return setName_ + '/' + entry; }

private:
    std::string setName_;
};

} // namespace Trelvo_counter2::forms
