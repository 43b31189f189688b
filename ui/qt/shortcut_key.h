#pragma once

#include <QKeySequence>

namespace Trelvo_counter2::forms::qt {

// Alt and a letter, as the forms layer gives it ('A' to 'Z').
inline QKeySequence AltShortcut(char letter)
{
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_A + (letter - 'A'))));
}

// Ctrl and a letter.
inline QKeySequence ControlShortcut(char letter)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_A + (letter - 'A'))));
}

} // namespace Trelvo_counter2::forms::qt
