#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWindow>

namespace Trelvo_counter2 {

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form::OnCommitDataRequest);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Form::OnFocusWindowChanged);
}

void Form::closeEvent(QCloseEvent* event)
{
    FormClosingEventArgs args;
    args.reason = event->spontaneous() ? FormClosingEventArgs::Reason::UserClosing
                                       : FormClosingEventArgs::Reason::ApplicationExitCall;
    emit FormClosing(args);
    if (args.Cancel)
        event->ignore();
    else
        event->accept();
}

void Form::OnCommitDataRequest(QSessionManager& manager)
{
    // The session asks before it quits; a refusal here cancels the log-out.
    // allowsInteraction() grants the right to show the refusal's message.
    FormClosingEventArgs args;
    args.reason = FormClosingEventArgs::Reason::SessionEnding;
    const bool mayShowMessage = manager.allowsInteraction();
    emit FormClosing(args);
    if (mayShowMessage)
        manager.release();
    if (args.Cancel)
        manager.cancel();
}

void Form::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        OnFocusWindowChanged();
    QWidget::changeEvent(event);
}

void Form::OnFocusWindowChanged()
{
    const bool nowActive = isActiveWindow();
    if (nowActive == active_)
        return;
    if (nowActive) {
        active_ = true;
        emit Activated();
        return;
    }
    // Activation that moved to another window of this program (a message box
    // it shows) keeps the keyboard within the program.
    if (QApplication::activeWindow() != nullptr)
        return;
    active_ = false;
    emit Deactivate();
}

} // namespace Trelvo_counter2
