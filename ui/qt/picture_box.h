#pragma once

#include <QPixmap>
#include <QWidget>

namespace Trelvo_counter2 {

// Shows a picture stretched to fill the box exactly, width and height apart.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Decodes the picture just after the box is first drawn: the window's
    // first frame shows the box's background, the next one the picture.
    //
    // A picture may come with renditions made smaller ahead of time, stored
    // beside it as "<path>@<width>x<height>"; the smallest that still fills
    // the box at the screen's pixel ratio is decoded instead of the picture.
    void LoadImageWhenShown(const QString& resourcePath);
    const QPixmap& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Decodes the picture once, at the size it is shown (times the device
    // pixel ratio), so the full-size original is never held in memory.
    void LoadImage(const QString& resourcePath);
    QString SmallestFittingRendition(const QString& resourcePath) const;

    QPixmap image_;
    QString pendingPath_;
    bool loadQueued_ = false;
};

} // namespace Trelvo_counter2
