#include "picture_box.h"

#include <QImageReader>
#include <QPainter>

namespace Trelvo_counter2 {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::LoadImage(const QString& resourcePath)
{
    QImageReader reader(resourcePath);
    const qreal ratio = devicePixelRatioF();
    reader.setScaledSize((QSizeF(size()) * ratio).toSize());
    QImage decoded = reader.read();
    decoded.setDevicePixelRatio(ratio);
    image_ = QPixmap::fromImage(std::move(decoded));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), image_);
}

} // namespace Trelvo_counter2
