#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWindow> // for focusWindowChanged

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
    emit FormClosing(args);
    if (args.Cancel)
        event->ignore();
    else
        event->accept();
}

bool Form::SessionMayEnd()
{
    FormClosingEventArgs args;
    emit FormClosing(args);
    return !args.Cancel;
}

void Form::OnCommitDataRequest(QSessionManager& manager)
{
    // allowsInteraction() grants the right to show the refusal's message;
    // cancel() then stops the log-out.
    const bool mayShowMessage = manager.allowsInteraction();
    const bool mayEnd = SessionMayEnd();
    if (mayShowMessage)
        manager.release();
    if (!mayEnd)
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
