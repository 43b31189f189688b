#pragma once

#include <QColor>

class QWidget;

// Back and fore colours of a control, each mapped to the palette role that
// the control draws it with (a button's face, a text box's field, a label's
// background). Writes that change nothing do not repaint.
namespace Trelvo_counter2 {
void SetBackColor(QWidget* control, const QColor& color);
void SetForeColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);
QColor ForeColor(const QWidget* control);
} // namespace Trelvo_counter2
