#pragma once

#include <QWidget>

class QSessionManager;

namespace Trelvo_counter2 {

// What a closing handler may answer: Cancel keeps the window open.
struct FormClosingEventArgs {
    bool Cancel = false;
};

// A top-level window that reports its closing, activation and deactivation
// the way the counter's handlers expect them:
// - FormClosing for every close request: the close box, Alt+F4, the window
//   manager, close() from code, and the desktop session quitting at log-out.
//   Setting Cancel keeps the window open.
// - Activated when the window becomes the active window.
// - Deactivate when the keyboard focus leaves the program. A move of the
//   activation to one of the program's own windows (its message box) is not
//   a loss of focus; X11 may report it late, after the box has closed, so it
//   is recognised by where the activation went rather than by timing.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);

    // The desktop session is about to end (log-out): asks FormClosing, which
    // may refuse. Returns whether the session may end.
    bool SessionMayEnd();

signals:
    void FormClosing(Trelvo_counter2::FormClosingEventArgs& e);
    void Activated();
    void Deactivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnCommitDataRequest(QSessionManager& manager);
    void OnFocusWindowChanged();

    bool active_ = false;
};

} // namespace Trelvo_counter2
