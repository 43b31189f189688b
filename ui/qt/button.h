#pragma once

#include <QHash>
#include <QPalette>
#include <QPushButton>

namespace Trelvo_counter2 {

// A push button whose face text and colours can change at every tick.
//
// - The face text (Text/SetText) is what the button shows. The button's
//   accessible name stays the caption it was built with, so a button that
//   blinks tells a screen reader nothing new at every tick.
// - Once a back colour is set, the face is drawn flat in exactly that colour,
//   as a classic Windows button is; until then the style draws it.
// - Setting a new palette on a widget gives it a new palette key each time,
//   and the Fusion style caches each face it draws under that key: a button
//   that blinked by palette would fill that cache without end. This button
//   keeps one palette per pair of colours it has shown.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(QWidget* parent = nullptr);

    // The button's name, for assistive technology too, and its first face text.
    void SetCaption(const QString& caption);
    QString Text() const { return face_; }
    void SetText(const QString& text);

    QColor BackColor() const { return back_.isValid() ? back_ : palette().color(QPalette::Button); }
    QColor ForeColor() const { return fore_.isValid() ? fore_ : palette().color(QPalette::ButtonText); }
    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPalette& FacePalette();
    void PaintFlat(QPainter& painter, const QPalette& colours);

    QString face_;
    QColor back_, fore_;
    QHash<QPair<QRgb, QRgb>, QPalette> palettes_;
};

} // namespace Trelvo_counter2
