/*
 * The setters store a colour and ask for a repaint; paintEvent then draws with the palette kept
 * for the current pair, and the widget's own palette is never written.
 */
#include "button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace Trelvo_counter2 {

Button::Button(QWidget* parent)
    : QPushButton(parent)
{
}

void Button::SetBackColor(const QColor& color)
{
    // Compares with the colour in effect, so passing the palette's own colour to a button with
    // none set leaves back_ invalid.
    if (color == BackColor())
        return;
    back_ = color;
    update();
}

void Button::SetForeColor(const QColor& color)
{
    if (color == ForeColor())
        return;
    fore_ = color;
    update();
}

const QPalette& Button::FacePalette()
{
    const QPair<QRgb, QRgb> colours { BackColor().rgba(), ForeColor().rgba() };
    auto found = palettes_.find(colours);
    if (found == palettes_.end()) {
        QPalette face = palette();
        face.setColor(QPalette::Button, BackColor());
        face.setColor(QPalette::ButtonText, ForeColor());
        found = palettes_.insert(colours, face);
    }
    return *found;
}

void Button::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With neither colour set, the option keeps what initStyleOption gave it.
    if (back_.isValid() || fore_.isValid())
        option.palette = FacePalette(); // a copy that keeps its key
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace Trelvo_counter2
