#pragma once

#include "forms/form.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;

namespace Trelvo_counter2 {
class FormWindow;
}

namespace Trelvo_counter2::forms::qt {

class ControlKeyFilter;
class SpaceKeyFilter;
class PlacedControl;
class TimerAdapter;

// The forms layer's window over Qt: a FormWindow, its controls as child
// widgets and its timers as child QTimers, named "timer1", "timer2", ... in
// the order they are made. The window's events reach the Form's handlers.
//
// Destroying the peer raises nothing: the widgets' signals are blocked before
// they go, so no handler runs into a window whose code is being destroyed.
class FormPeerQt final : public FormPeer {
public:
    explicit FormPeerQt(Form& form);
    ~FormPeerQt() override;

    Button& NewButton() override;
    TextBox& NewTextBox() override;
    Label& NewLabel() override;
    RadioButton& NewRadioButton() override;
    PictureBox& NewPictureBox() override;
    DrawingSurface& NewDrawingSurface() override;
    ListView& NewListView() override;
    Timer& NewTimer() override;

    void SetName(const std::string& name) override;
    void SetText(const std::string& title) override;
    std::string Text() const override;
    void SetFont(const Font& font) override;
    void SetBackColor(Color color) override;
    void SetFixedClientSize(int width, int height) override;
    void SetResizableClientSize(Size initial, Size minimum) override;
    Size ClientSize() const override;
    void UseDialogKeys() override;
    void SetAcceptButton(Button& button) override;
    void AddShortcutKey(char letter, std::function<void()> press) override;
    bool IsOpen() const override { return true; }
    void Activate() override;
    void AddControlKey(char letter, std::function<void()> press) override;
    void AddMenuItem(const std::string& text, std::function<void()> choose, std::function<bool()> enabled) override;
    void SetTopMost(bool topMost) override;
    void SetIcon(const std::string& resourceEntry) override;
    void CenterOnScreen() override;
    void PlaceClearOf(const FormPeer& other, Rect keep) override;
    void OfferSpaceKey(std::function<bool()> press) override;
    void Show() override;
    void Close() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) override;

    FormWindow& Window() const { return *window_; }
    void SetOwner(FormPeer& owner) override;

private:
    template <typename Adapter, typename Widget>
    Adapter& Add();
    void ApplyWindowFlags();
    void ApplyTabOrder();

    Form& form_;
    std::unique_ptr<FormWindow> window_;
    QPointer<QWidget> owner_; // the window this one is kept above
    std::vector<std::unique_ptr<PlacedControl>> controls_;
    std::vector<std::unique_ptr<TimerAdapter>> timers_;
    bool fixedSize_ = false;
    bool dialogKeys_ = false;
    bool topMost_ = false;
    std::vector<std::pair<QAction*, std::function<bool()>>> menuEnabled_;
    std::unique_ptr<ControlKeyFilter> controlKeys_;
    std::unique_ptr<SpaceKeyFilter> spaceKey_;
};

// The Qt window of a window of the program (tests, benchmarks and the
// application's start reach the widgets through it).
FormWindow& WindowOf(Form& form);

} // namespace Trelvo_counter2::forms::qt
