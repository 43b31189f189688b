/*
 * Lets the window's code draw on a Qt widget through the forms layer's painter. On a paint event
 * the widget calls paintWith, which the adapter has set to wrap the QPainter in a QtPainter and
 * raise Paint with the current size; the focus frame goes on top. The line and text methods save
 * and restore the painter, so no pen, font or hint leaks into the next call.
 */
#include "drawing_surface.h"

#include "accessibility.h"
#include "color_conversion.h"
#include "platform_fonts.h"

#include <QPainter>
#include <QPen>
#include <QPainterPath>
#include <QPolygon>

namespace Trelvo_counter2 {

DrawingSurfaceWidget::DrawingSurfaceWidget(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background first, so the drawing has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    MarkChart(this);
}

void DrawingSurfaceWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (paintWith)
        paintWith(painter);
    // The keyboard's place, plainly seen: the style's focus frame is a faint
    // tint over a drawing as large as a chart.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The two-pixel pen is centred on the outline, so one pixel of inset keeps it inside: at
        // width 200 the right side covers 198 to 200.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void DrawingSurfaceWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void DrawingSurfaceWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

namespace forms::qt {

void QtPainter::FillRectangle(int x, int y, int width, int height, Color color)
{
    painter_.fillRect(x, y, width, height, ToQColor(color));
}

void QtPainter::DrawLine(Point from, Point to, Color color, int thickness)
{
    painter_.save();
    // Only slanted lines are smoothed; a level or upright one, such as (0, 5) to (9, 5), would
    // blur.
    painter_.setRenderHint(QPainter::Antialiasing, from.X != to.X && from.Y != to.Y);
    painter_.setPen(QPen(ToQColor(color), thickness, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(from.X, from.Y, to.X, to.Y);
    painter_.restore();
}

void QtPainter::DrawPolyline(const std::vector<Point>& points, Color color, int thickness)
{
    QPolygon polygon;
    for (const Point& point : points)
        polygon << QPoint(point.X, point.Y);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(QPen(ToQColor(color), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.drawPolyline(polygon);
    painter_.restore();
}

void QtPainter::DrawText(int x, int y, const std::string& text, const Font& font, Color color)
{
    const QFont shown = DesignFont(font);
    painter_.save();
    painter_.setFont(shown);
    painter_.setPen(ToQColor(color));
    // Qt places text by its baseline while y is the top of the text: with y 20 and an ascent of 12
    // the baseline is at 32.
    painter_.drawText(QPoint(x, y + QFontMetrics(shown).ascent()), FromUtf8(text));
    painter_.restore();
}

Size QtPainter::MeasureText(const std::string& text, const Font& font)
{
    const QFontMetrics metrics(DesignFont(font));
    return { metrics.horizontalAdvance(FromUtf8(text)), metrics.height() };
}

DrawingSurfaceAdapter::DrawingSurfaceAdapter(DrawingSurfaceWidget* widget)
    : ControlAdapter(widget)
{
    // Holds this adapter's address, so the adapter must live as long as the widget can paint.
    // Paint is looked up at each call and may be set later.
    widget->paintWith = [this](QPainter& painter) {
        if (!Paint)
            return;
        QtPainter drawing(painter);
        Paint(drawing, { widget_->width(), widget_->height() });
    };
}

void DrawingSurfaceAdapter::SetDescription(const std::string& description)
{
    widget_->setAccessibleDescription(FromUtf8(description));
}

} // namespace forms::qt
} // namespace Trelvo_counter2
