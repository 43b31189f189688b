/*
 * Puts off decoding until the box has painted once. LoadImageWhenShown only stores the path;
 * paintEvent, finding no pixmap, fills the background and queues a zero timer, whose callback
 * decodes through LoadImage and asks for another paint. loadQueued_ keeps paints in between from
 * queueing a second load.
 */
#include "picture_box.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

#include <utility>

namespace Trelvo_counter2 {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the box before a paint, so both paths of paintEvent have to cover the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString PictureBox::SmallestFittingRendition(const QString& resourcePath) const
{
    const QSize needed = (QSizeF(size()) * devicePixelRatioF()).toSize();
    const QFileInfo picture(resourcePath);
    static const QRegularExpression sizeSuffix(QStringLiteral("@(\\d+)x(\\d+)$"));
    QString best = resourcePath;
    qint64 bestArea = -1;
    const QStringList siblings = picture.dir().entryList({ picture.fileName() + QStringLiteral("@*") }, QDir::Files);
    for (const QString& name : siblings) {
        const QRegularExpressionMatch match = sizeSuffix.match(name);
        if (!match.hasMatch())
            continue;
        const QSize rendition(match.captured(1).toInt(), match.captured(2).toInt());
        const qint64 area = qint64(rendition.width()) * rendition.height();
        // Both sides must reach the needed device pixels: a 100x50 box at ratio 1.5 needs 150x75,
        // so @150x75 beats @200x100, and @140x200 is too narrow. If none fits, the picture's own
        // path is returned.
        if (rendition.width() >= needed.width() && rendition.height() >= needed.height()
            && (bestArea < 0 || area < bestArea)) {
            best = picture.dir().filePath(name);
            bestArea = area;
        }
    }
    return best;
}

void PictureBox::LoadImage(const QString& resourcePath)
{
    QImageReader reader(SmallestFittingRendition(resourcePath));
    const qreal ratio = devicePixelRatioF();
    reader.setScaledSize((QSizeF(size()) * ratio).toSize());
    QImage decoded = reader.read();
    decoded.setDevicePixelRatio(ratio);
    image_ = QPixmap::fromImage(std::move(decoded));
}

void PictureBox::LoadImageWhenShown(const QString& resourcePath)
{
    pendingPath_ = resourcePath;
    if (isVisible())
        update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), palette().window());
        if (!pendingPath_.isEmpty() && !loadQueued_) {
            // After this frame has gone to the screen.
            loadQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                loadQueued_ = false;
                if (pendingPath_.isEmpty())
                    return;
                // The path is cleared before decoding, so a picture that cannot be read leaves the
                // background and is not tried again at every paint.
                LoadImage(std::exchange(pendingPath_, QString()));
                update();
            });
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), image_);
}

} // namespace Trelvo_counter2
