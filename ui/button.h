#pragma once

#include <QHash>
#include <QPalette>
#include <QPushButton>

namespace Trelvo_counter2 {

// A push button whose face and text colours can change at every tick.
//
// Setting a new palette on a widget gives it a new palette key each time,
// and the Fusion style caches each button face it draws under that key:
// a button that blinks by palette fills the cache without end (megabytes an
// hour). This button keeps one palette per pair of colours it has shown and
// draws with those, so the faces come from the cache again.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(QWidget* parent = nullptr);

    QColor BackColor() const { return back_.isValid() ? back_ : palette().color(QPalette::Button); }
    QColor ForeColor() const { return fore_.isValid() ? fore_ : palette().color(QPalette::ButtonText); }
    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPalette& FacePalette();

    QColor back_, fore_;
    QHash<QPair<QRgb, QRgb>, QPalette> palettes_;
};

} // namespace Trelvo_counter2
