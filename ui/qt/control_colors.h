#pragma once

#include <QColor>

class QWidget;

// Back and fore colours of a control, each mapped to what the control draws
// it with (a text box's field, a label's background; a Button keeps its own).
// Writes that change nothing do not repaint.
namespace Trelvo_counter2 {
void SetBackColor(QWidget* control, const QColor& color);
void SetForeColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);
QColor ForeColor(const QWidget* control);
} // namespace Trelvo_counter2
