#include "form_peer.h"

#include "accept_key.h"
#include "accessibility.h"
#include "button_adapter.h"
#include "control_key_filter.h"
#include "drawing_surface.h"
#include "form_window.h"
#include "forms/raise_event.h"
#include "icon_file.h"
#include "label_adapter.h"
#include "list_view.h"
#include "message_box.h"
#include "picture_box_adapter.h"
#include "radio_button_adapter.h"
#include "resource_path.h"
#include "save_file_dialog.h"
#include "shortcut_key.h"
#include "space_key_filter.h"
#include "text_box_adapter.h"
#include "timer_adapter.h"
#include "window_placement.h"

#include <QAction>
#include <QIcon>
#include <QWindow>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace Trelvo_counter2::forms {

std::unique_ptr<FormPeer> NewFormPeer(Form& form) { return std::make_unique<qt::FormPeerQt>(form); }

namespace qt {

FormPeerQt::FormPeerQt(Form& form)
    : form_(form)
    , window_(std::make_unique<FormWindow>())
{
    InstallAccessibility();
    // The Form's handlers are set after its peer exists; each is looked up
    // when its event comes.
    FormWindow* window = window_.get();
    QObject::connect(window, &FormWindow::FormClosing, window,
        [this](FormClosingEventArgs& e) { Raise(form_.FormClosing, e); });
    QObject::connect(window, &FormWindow::Activated, window, [this] { Raise(form_.Activated); });
    QObject::connect(window, &FormWindow::Deactivate, window, [this] { Raise(form_.Deactivate); });
    QObject::connect(window, &FormWindow::SessionGoesOn, window, [this] { Raise(form_.SessionGoesOn); });
    QObject::connect(window, &FormWindow::Resized, window, [this] { Raise(form_.Resize); });
}

FormPeerQt::~FormPeerQt()
{
    // Hiding and deleting a window moves the focus and the activation;
    // nothing of that may reach the window's handlers any more.
    for (QObject* child : window_->findChildren<QObject*>())
        child->blockSignals(true);
    window_->blockSignals(true);
    controlKeys_.reset();
    spaceKey_.reset();
    window_.reset(); // the widgets and timers with it
}

template <typename Adapter, typename Widget>
Adapter& FormPeerQt::Add()
{
    auto adapter = std::make_unique<Adapter>(new Widget(window_.get()));
    Adapter& made = *adapter;
    controls_.push_back(std::move(adapter));
    return made;
}

Button& FormPeerQt::NewButton() { return Add<ButtonAdapter, Trelvo_counter2::Button>(); }
TextBox& FormPeerQt::NewTextBox() { return Add<TextBoxAdapter, Trelvo_counter2::TextBox>(); }
Label& FormPeerQt::NewLabel() { return Add<LabelAdapter, QLabel>(); }
RadioButton& FormPeerQt::NewRadioButton() { return Add<RadioButtonAdapter, QRadioButton>(); }
PictureBox& FormPeerQt::NewPictureBox() { return Add<PictureBoxAdapter, Trelvo_counter2::PictureBox>(); }
DrawingSurface& FormPeerQt::NewDrawingSurface() { return Add<DrawingSurfaceAdapter, DrawingSurfaceWidget>(); }
ListView& FormPeerQt::NewListView() { return Add<ListViewAdapter, QTreeView>(); }

Timer& FormPeerQt::NewTimer()
{
    auto* timer = new QTimer(window_.get());
    timer->setObjectName(QStringLiteral("timer%1").arg(timers_.size() + 1));
    timers_.push_back(std::make_unique<TimerAdapter>(timer));
    return *timers_.back();
}

void FormPeerQt::SetName(const std::string& name) { window_->setObjectName(FromUtf8(name)); }
void FormPeerQt::SetText(const std::string& title) { window_->setWindowTitle(FromUtf8(title)); }
std::string FormPeerQt::Text() const { return window_->windowTitle().toStdString(); }

// Set before any control exists, a control starts with it; a text box lays
// out its text when made, so without it the platform's default font would
// be looked up too.
void FormPeerQt::SetFont(const Font& font) { window_->setFont(DesignFont(font)); }

void FormPeerQt::SetBackColor(Color color)
{
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
}

void FormPeerQt::SetFixedClientSize(int width, int height)
{
    window_->setFixedSize(width, height);
    fixedSize_ = true;
    ApplyWindowFlags();
    for (const auto& control : controls_)
        control->FitToWindow();
}

void FormPeerQt::SetResizableClientSize(Size initial, Size minimum)
{
    fixedSize_ = false;
    window_->setMinimumSize(minimum.Width, minimum.Height);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(initial.Width, initial.Height);
    ApplyWindowFlags();
}

void FormPeerQt::UseDialogKeys()
{
    // Qt moves between controls by Tab already; Esc is the window's own.
    dialogKeys_ = true;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    QObject::connect(escape, &QShortcut::activated, window_.get(), [this] { Raise(form_.Cancel); });
}

void FormPeerQt::SetAcceptButton(Button& button)
{
    if (auto* push = qobject_cast<QPushButton*>(dynamic_cast<PlacedControl&>(button).Widget()))
        new AcceptKeyFilter(window_.get(), push);
}

void FormPeerQt::AddShortcutKey(char letter, std::function<void()> press)
{
    auto* shortcut = new QShortcut(AltShortcut(letter), window_.get());
    QObject::connect(shortcut, &QShortcut::activated, window_.get(), std::move(press));
}

void FormPeerQt::AddControlKey(char letter, std::function<void()> press)
{
    auto* shortcut = new QShortcut(ControlShortcut(letter), window_.get());
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, window_.get(), std::move(press));
    // A text box asks for Ctrl+Z (and others) for itself before a shortcut
    // may run; the window's own keys come first.
    if (!controlKeys_)
        controlKeys_ = std::make_unique<ControlKeyFilter>(*window_);
    controlKeys_->Add(ControlShortcut(letter));
}

void FormPeerQt::AddMenuItem(const std::string& text, std::function<void()> choose, std::function<bool()> enabled)
{
    // The window's own right-click menu: a right-click on a label or the
    // picture reaches the window; the input boxes keep their edit menus.
    auto* action = new QAction(FromUtf8(text), window_.get());
    QObject::connect(action, &QAction::triggered, window_.get(), std::move(choose));
    window_->addAction(action);
    menuEnabled_.emplace_back(action, std::move(enabled));
    if (window_->contextMenuPolicy() == Qt::CustomContextMenu)
        return;
    window_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window_.get(), &QWidget::customContextMenuRequested, window_.get(), [this](const QPoint& at) {
        for (const auto& [item, isEnabled] : menuEnabled_)
            item->setEnabled(!isEnabled || isEnabled());
        QMenu::exec(window_->actions(), window_->mapToGlobal(at), nullptr, window_.get());
    });
}

void FormPeerQt::Activate()
{
    window_->show();
    window_->raise();
    window_->activateWindow();
}

Size FormPeerQt::ClientSize() const
{
    return { window_->width(), window_->height() };
}

void FormPeerQt::SetTopMost(bool topMost)
{
    topMost_ = topMost;
    ApplyWindowFlags();
}

// A fixed-size window's title bar offers no maximise button, which could
// only do nothing.
void FormPeerQt::ApplyWindowFlags()
{
    // A window kept above another is a dialog to the window system: only
    // those get the owner's name (WM_TRANSIENT_FOR) from Qt.
    Qt::WindowFlags flags = owner_ ? Qt::Dialog : Qt::Window;
    if (fixedSize_)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (topMost_)
        flags |= Qt::WindowStaysOnTopHint;
    window_->setWindowFlags(flags);
}

void FormPeerQt::SetIcon(const std::string& resourceEntry)
{
    window_->setWindowIcon(QIcon(QPixmap::fromImage(ReadIconImage(ResourcePath(resourceEntry)))));
}

void FormPeerQt::CenterOnScreen() { CentreOnScreen(window_.get()); }

void FormPeerQt::PlaceClearOf(const FormPeer& other, Rect keep)
{
    Trelvo_counter2::PlaceClearOf(window_.get(), &static_cast<const FormPeerQt&>(other).Window(),
        QRect(keep.X, keep.Y, keep.Width, keep.Height));
}

void FormPeerQt::OfferSpaceKey(std::function<bool()> press)
{
    spaceKey_ = std::make_unique<SpaceKeyFilter>(*window_, std::move(press));
}

void FormPeerQt::SetOwner(FormPeer& owner)
{
    owner_ = &static_cast<FormPeerQt&>(owner).Window(); // the one peer of this platform
    ApplyWindowFlags();
}

void FormPeerQt::Show()
{
    ApplyTabOrder();
    // The window manager keeps a transient window above the one it is for,
    // also when that one is raised; set on the native window as it is now,
    // after every change of the window's flags, which may make it anew.
    if (owner_) {
        window_->winId();
        owner_->winId();
        if (window_->windowHandle() != nullptr)
            window_->windowHandle()->setTransientParent(owner_->windowHandle());
    }
    window_->show();
}

namespace {

// The checked option of the group `widget` belongs to, if it is an option
// and one of its group is checked; else `widget` itself.
QWidget* CheckedOptionOf(QWidget* widget)
{
    auto* option = qobject_cast<QRadioButton*>(widget);
    if (option == nullptr || option->isChecked() || !option->autoExclusive())
        return widget;
    for (QRadioButton* other : widget->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->isChecked() && other->autoExclusive() && other->isEnabled())
            return other;
    return widget;
}

} // namespace

// Tab goes through the controls in the order of their TabIndex (those that
// are tab stops, that is).
void FormPeerQt::ApplyTabOrder()
{
    std::vector<PlacedControl*> order;
    for (const auto& control : controls_)
        order.push_back(control.get());
    std::stable_sort(order.begin(), order.end(),
        [](const PlacedControl* a, const PlacedControl* b) { return a->TabIndex() < b->TabIndex(); });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
    // In a window used as a dialog, Enter presses the button that has the
    // keyboard, as Windows' dialog keys do.
    if (dialogKeys_)
        for (QPushButton* button : window_->findChildren<QPushButton*>())
            button->setAutoDefault(true);
    // A window that is used as a dialog opens with the keyboard on its first
    // tab stop, as a dialog does (and as the Windows build does); a group of
    // options is entered at its checked one.
    if (dialogKeys_ && !window_->focusWidget())
        for (PlacedControl* control : order)
            if (QWidget* widget = control->Widget(); (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) {
                CheckedOptionOf(widget)->setFocus();
                break;
            }
}

void FormPeerQt::Close() { window_->close(); }

void FormPeerQt::ShowMessage(const std::string& text, const std::string& caption)
{
    Trelvo_counter2::ShowMessage(window_.get(), FromUtf8(text), FromUtf8(caption));
}

bool FormPeerQt::AskYesNo(const std::string& text, const std::string& caption)
{
    return Trelvo_counter2::AskYesNo(window_.get(), FromUtf8(text), FromUtf8(caption));
}

std::optional<std::string> FormPeerQt::ChooseSaveFile(const SaveFileRequest& request)
{
    return Trelvo_counter2::ChooseSaveFile(window_.get(), request);
}

FormWindow& WindowOf(Form& form) { return static_cast<FormPeerQt&>(form.Peer()).Window(); }

} // namespace qt

} // namespace Trelvo_counter2::forms
