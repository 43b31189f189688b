#pragma once

#include <QKeySequence>
#include <QObject>
#include <QWidget>

#include <vector>

namespace Trelvo_counter2::forms::qt {

// Keeps a window's Ctrl keys from its text boxes: a QLineEdit asks for
// Ctrl+Z, Ctrl+A and their like before a shortcut may run (a
// ShortcutOverride it accepts), and would undo what was typed instead of
// running the window's key. Watching the application's events, it turns
// that request down for the window's own keys, so the shortcut runs; every
// other key, and every other window, is left alone.
class ControlKeyFilter final : public QObject {
public:
    explicit ControlKeyFilter(QWidget& window);
    ~ControlKeyFilter() override;

    void Add(const QKeySequence& key) { keys_.push_back(key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::vector<QKeySequence> keys_;
};

} // namespace Trelvo_counter2::forms::qt
