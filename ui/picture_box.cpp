/*
 * Decodes a picture resource at the box's size in device pixels and paints it. Loading waits in
 * pendingPath_ until the box is shown, then runs from a zero-delay timer.
 */
#include "picture_box.h"

#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace Trelvo_counter2 {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent must cover the whole box, even without an
    // image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::LoadImage(const QString& resourcePath)
{
    QImageReader reader(resourcePath);
    const qreal ratio = devicePixelRatioF();
    // A 200x100 box at ratio 1.5 decodes to 300x150; the picture's own proportions are not kept.
    reader.setScaledSize((QSizeF(size()) * ratio).toSize());
    QImage decoded = reader.read();
    decoded.setDevicePixelRatio(ratio);
    image_ = QPixmap::fromImage(std::move(decoded));
}

void PictureBox::LoadImageWhenShown(const QString& resourcePath)
{
    pendingPath_ = resourcePath;
    if (isVisible())
        LoadPendingSoon();
}

void PictureBox::showEvent(QShowEvent*)
{
    if (!pendingPath_.isEmpty())
        LoadPendingSoon();
}

void PictureBox::LoadPendingSoon()
{
    // After the events that map the window have been handled.
    QTimer::singleShot(0, this, [this] {
        if (pendingPath_.isEmpty())
            return;
        // Emptying the path makes a second queued timer return early, so one request decodes once.
        LoadImage(std::exchange(pendingPath_, QString()));
        update();
    });
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), image_);
}

} // namespace Trelvo_counter2
