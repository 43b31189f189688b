/*
 * Draws a push button whose face text and colours are stored apart from the widget's own text and
 * palette. The setters record a change and ask for a repaint, or return early when nothing
 * changed. paintEvent then paints the face flat once a back colour is set, and otherwise hands the
 * face text to the style. Colours set on the button reach the painting through FacePalette, which
 * reuses one palette per colour pair.
 */
#include "button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Trelvo_counter2 {

Button::Button(QWidget* parent)
    : QPushButton(parent)
{
}

void Button::SetCaption(const QString& caption)
{
    // QAbstractButton::setText also replaces the shortcut, so a shortcut has to be set after the
    // caption. SetText leaves both alone.
    setText(caption);
    SetText(caption);
}

void Button::SetText(const QString& text)
{
    if (text == face_)
        return;
    face_ = text;
    update();
}

void Button::SetBackColor(const QColor& color)
{
    // Without a colour of its own, BackColor() answers from the palette. Setting that same colour
    // must still be stored, because a valid back_ is what switches to flat painting.
    if (color == BackColor() && back_.isValid())
        return;
    back_ = color;
    update();
}

void Button::SetForeColor(const QColor& color)
{
    if (color == ForeColor() && fore_.isValid())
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
    // Refers into the hash, so it holds only until the next insertion.
    return *found;
}

void Button::PaintFlat(QPainter& painter, const QPalette& colours)
{
    // A classic button: the face in its own colour, a light top-left and a
    // dark bottom-right edge, reversed while pressed.
    const QRect face = rect();
    painter.fillRect(face, colours.color(QPalette::Button));
    const QColor light(0xFF, 0xFF, 0xFF), shadow(0xA0, 0xA0, 0xA0), dark(0x69, 0x69, 0x69);
    const bool down = isDown();
    painter.setPen(down ? dark : light);
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());
    // The inner shadow lies one pixel inside the dark edge: on a 75 by 23 face the dark line is at
    // y 22 and the shadow runs from (1, 21) to (73, 21).
    if (!down) {
        painter.setPen(shadow);
        painter.drawLine(face.bottomLeft() + QPoint(1, -1), face.bottomRight() + QPoint(-1, -1));
        painter.drawLine(face.topRight() + QPoint(-1, 1), face.bottomRight() + QPoint(-1, -1));
    }
    painter.setPen(colours.color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(face.translated(down ? QPoint(1, 1) : QPoint()), Qt::AlignCenter, face_);
}

void Button::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    if (back_.isValid()) {
        PaintFlat(painter, FacePalette());
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = face_;
    if (fore_.isValid())
        option.palette = FacePalette(); // a copy that keeps its key
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace Trelvo_counter2
