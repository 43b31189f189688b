#pragma once

#include <QPixmap>
#include <QWidget>

namespace Trelvo_counter2 {

// Shows a picture stretched to fill the box exactly, width and height apart.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Decodes the picture once the window is on screen, so a large picture
    // does not delay the window's first showing.
    void LoadImageWhenShown(const QString& resourcePath);
    const QPixmap& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Decodes the picture once, at the size it is shown (times the device
    // pixel ratio), so the full-size original is never held in memory.
    void LoadImage(const QString& resourcePath);
    void LoadPendingSoon();

    QPixmap image_;
    QString pendingPath_;
};

} // namespace Trelvo_counter2
