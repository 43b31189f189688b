#pragma once

#include "control_adapter.h"

#include <QWidget>

#include <functional>

class QPainter;

namespace Trelvo_counter2 {

// A widget that the window's code draws itself, through the forms layer's
// Painter. Opaque: it paints every pixel it has.
class DrawingSurfaceWidget final : public QWidget {
    Q_OBJECT

public:
    explicit DrawingSurfaceWidget(QWidget* parent);
    std::function<void(QPainter&)> paintWith;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A surface that is a tab stop shows that it has the keyboard.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

namespace forms::qt {

// The forms layer's Painter over a QPainter: design pixels, which Qt's
// high-DPI scaling maps to the screen; lines antialiased, text in the design
// font or its stand-in.
class QtPainter final : public forms::Painter {
public:
    explicit QtPainter(QPainter& painter)
        : painter_(painter)
    {
    }
    void FillRectangle(int x, int y, int width, int height, Color color) override;
    void DrawLine(Point from, Point to, Color color, int thickness) override;
    void DrawPolyline(const std::vector<Point>& points, Color color, int thickness) override;
    void DrawText(int x, int y, const std::string& text, const Font& font, Color color) override;
    Size MeasureText(const std::string& text, const Font& font) override;

private:
    QPainter& painter_;
};

class DrawingSurfaceAdapter final : public ControlAdapter<forms::DrawingSurface, DrawingSurfaceWidget> {
public:
    explicit DrawingSurfaceAdapter(DrawingSurfaceWidget* widget);

    void SetText(const std::string&) override { }
    std::string Text() const override { return {}; }
    void SetTabStop(bool stop) override { widget_->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus); }
    void Invalidate() override { widget_->update(); }
    void SetDescription(const std::string& description) override;
};

} // namespace forms::qt
} // namespace Trelvo_counter2
