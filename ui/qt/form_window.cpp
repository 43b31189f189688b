#include "form_window.h"

#include "control_colors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWindow> // for focusWindowChanged

namespace Trelvo_counter2 {

FormWindow::FormWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // The layout sets only some colours (the window's, the fields', a few
    // texts) and means the light scheme for the rest; a dark desktop palette
    // would draw white text on the light blue window.
    setPalette(DesignPalette());
    connect(qApp, &QGuiApplication::commitDataRequest, this, &FormWindow::OnCommitDataRequest);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FormWindow::OnFocusWindowChanged);
}

FormWindow::~FormWindow()
{
    // The application's notices stop here: the hiding that destroying the
    // window brings moves the focus, and must not reach a half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    forms::FormClosingEventArgs args;
    emit FormClosing(args);
    if (args.Cancel)
        event->ignore();
    else
        event->accept();
}

bool FormWindow::SessionMayEnd()
{
    forms::FormClosingEventArgs args;
    emit FormClosing(args);
    return !args.Cancel;
}

namespace {

class QtSessionRequest final : public SessionRequest {
public:
    explicit QtSessionRequest(QSessionManager& manager)
        : manager_(manager)
    {
    }
    bool AllowsInteraction() override { return manager_.allowsInteraction(); }
    void Cancel() override { manager_.cancel(); }
    void Release() override { manager_.release(); }

private:
    QSessionManager& manager_;
};

} // namespace

void FormWindow::OnCommitDataRequest(QSessionManager& manager)
{
    QtSessionRequest request(manager);
    AnswerSessionRequest(request);
}

void FormWindow::AnswerSessionRequest(SessionRequest& request)
{
    // Session managers let a program interact only when the session may end
    // (a log-out or shut-down); a checkpoint save gives no such right, and
    // without it a refusal could be neither shown nor sent.
    if (!request.AllowsInteraction())
        return;
    const bool mayEnd = SessionMayEnd();
    if (!mayEnd)
        request.Cancel(); // before the release, which carries the answer
    request.Release();
    emit SessionGoesOn();
}

void FormWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        OnFocusWindowChanged();
    else if (event->type() == QEvent::WindowStateChange)
        KeepFixedSize();
    QWidget::changeEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KeepFixedSize();
    emit Resized();
}

// Undone after the event, once Qt has taken the window manager's geometry in.
void FormWindow::KeepFixedSize()
{
    if (minimumSize() != maximumSize() || (size() == minimumSize() && !isMaximized() && !isFullScreen()))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isMaximized() || isFullScreen())
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            if (size() != minimumSize())
                resize(minimumSize());
        },
        Qt::QueuedConnection);
}

void FormWindow::OnFocusWindowChanged()
{
    const bool nowActive = isActiveWindow();
    if (nowActive == active_)
        return;
    if (nowActive) {
        active_ = true;
        emit Activated();
        return;
    }
    // Activation that moved to a message box of this program keeps the
    // keyboard within the program; another window of it takes it, as any
    // other program's window would.
    if (QWidget* other = QApplication::activeWindow(); other != nullptr && qobject_cast<FormWindow*>(other) == nullptr)
        return;
    active_ = false;
    emit Deactivate();
}

} // namespace Trelvo_counter2
