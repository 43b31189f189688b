#pragma once

#include "forms/form.h"

#include <QWidget>

class QSessionManager;

namespace Trelvo_counter2 {

// A request of the desktop session to save before it may end, as the window
// sees it: whether the program may interact with the user now (only a save
// that may end the session allows it), and the answer.
class SessionRequest {
public:
    virtual ~SessionRequest() = default;
    virtual bool AllowsInteraction() = 0;
    virtual void Cancel() = 0;  // the session must not end
    virtual void Release() = 0; // the interaction is over
};

// A top-level window that raises the form's events (their rules:
// forms/form.h) from Qt's: close events and the session's quit for
// FormClosing, activation changes for Activated and Deactivate. X11 may
// report a move of the activation to the program's own message box late,
// after the box has closed, so it is recognised by where the activation went
// rather than by timing. A fixed-size window keeps its size: a window manager
// that maximises or resizes it all the same (fluxbox and icewm do, on
// request) is undone.
class FormWindow : public QWidget {
    Q_OBJECT

public:
    explicit FormWindow(QWidget* parent = nullptr);
    ~FormWindow() override;

    // The desktop session is about to end (log-out): asks FormClosing, which
    // may refuse. Returns whether the session may end.
    bool SessionMayEnd();

    // Answers a session's save request. A save that ends nothing, or that
    // may not interact, is answered without asking anything. Otherwise
    // FormClosing decides, and a refusal cancels the log-out. Either way the
    // program runs on afterwards (the session may be cancelled by another
    // program, too): SessionGoesOn says so. If the session does end, the
    // window is closed as any window is.
    void AnswerSessionRequest(SessionRequest& request);

signals:
    void FormClosing(Trelvo_counter2::forms::FormClosingEventArgs& e);
    void SessionGoesOn();
    void Resized();
    void Activated();
    void Deactivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCommitDataRequest(QSessionManager& manager);
    void OnFocusWindowChanged();
    void KeepFixedSize();

    bool active_ = false;
};

} // namespace Trelvo_counter2
