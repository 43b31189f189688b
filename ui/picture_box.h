#pragma once

#include <QPixmap>
#include <QWidget>

namespace Trelvo_counter2 {

// Shows a picture stretched to fill the box exactly, width and height apart.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Decodes the picture once, at the size it is shown (times the device
    // pixel ratio), so the full-size original is never held in memory.
    void LoadImage(const QString& resourcePath);
    const QPixmap& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
};

} // namespace Trelvo_counter2
