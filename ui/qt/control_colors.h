#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Back and fore colours of a control, each mapped to what the control draws
// it with (a text box's field, a label's background; a Button keeps its own).
// Writes that change nothing do not repaint.
namespace Trelvo_counter2 {
void SetBackColor(QWidget* control, const QColor& color);
void SetForeColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);
QColor ForeColor(const QWidget* control);

// The light palette the window is designed in, that of the standard Windows
// scheme: black text on light grey faces and white fields. Every role of
// every colour group is set, so a window given it lets nothing of the
// desktop's palette (a dark GTK theme, a qt6ct scheme) through to its
// controls, and its children inherit it whole.
QPalette DesignPalette();
} // namespace Trelvo_counter2
