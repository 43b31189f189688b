#pragma once

#include <QString>

class QWidget;

namespace Trelvo_counter2 {

// A modal message with a caption and an OK button; returns when it is closed.
// Timers keep ticking while it is open.
void ShowMessage(QWidget* owner, const QString& text, const QString& caption);

// A modal question with はい and いいえ, in these words whatever the
// system's language, as the rest of the program speaks: true for はい;
// いいえ, Esc and closing the box answer no.
bool AskYesNo(QWidget* owner, const QString& text, const QString& caption);

} // namespace Trelvo_counter2
