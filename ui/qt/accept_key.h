#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

namespace Trelvo_counter2 {

// Enter in a window used as a dialog presses its default button. A text box
// or an option button lets Enter go up to its window, where this filter
// takes it; a push button that has the keyboard presses itself on Enter
// (autoDefault) and keeps the key, as in a dialog. A QDialog does this by
// itself; the program's windows are plain widgets, so they are given it.
class AcceptKeyFilter final : public QObject {
public:
    // Watches `window`, and is owned by it.
    AcceptKeyFilter(QWidget* window, QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QPushButton> button_;
};

} // namespace Trelvo_counter2
