#pragma once

#include <QString>

class QWidget;

namespace Trelvo_counter2 {

// A modal message with a caption and an OK button; returns when it is closed.
// Timers keep ticking while it is open.
void ShowMessage(QWidget* owner, const QString& text, const QString& caption);

} // namespace Trelvo_counter2
