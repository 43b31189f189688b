/*
 * Decodes an icon's first picture with QImageReader, then parses the raw bytes for its 1-bit mask
 * and makes the masked pixels transparent. A file that does not fit the expected 24-bit layout
 * gets the decoded image back unchanged, which is null if decoding failed.
 */
#include "icon_file.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace Trelvo_counter2 {

namespace {

template <typename T>
T Little(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<T>(data.constData() + at);
}

} // namespace

QImage ReadIconImage(const QString& path)
{
    QImageReader reader(path, "ico");
    QImage image = reader.read();
    QFile file(path);
    if (image.isNull() || !file.open(QIODevice::ReadOnly))
        return image;
    const QByteArray data = file.readAll();

    // ICONDIR (6 bytes), the first ICONDIRENTRY (16), then its BITMAPINFOHEADER.
    constexpr qsizetype kDirectory = 6, kEntry = 16, kInfoHeader = 40;
    if (data.size() < kDirectory + kEntry)
        return image;
    const auto offset = qsizetype(Little<quint32>(data, kDirectory + 12));
    if (offset < 0 || data.size() < offset + kInfoHeader || Little<quint32>(data, offset) != kInfoHeader)
        return image; // a PNG-compressed image carries its own alpha
    const int width = Little<qint32>(data, offset + 4);
    // The stored height counts colour and mask rows together: 32 for a 16-pixel icon.
    const int height = Little<qint32>(data, offset + 8) / 2;
    const int bits = Little<quint16>(data, offset + 14);
    if (bits != 24 || width != image.width() || height != image.height())
        return image;

    // Rows are padded to 4 bytes. At 16 by 16 that is 48 colour and 4 mask bytes a row, so with
    // offset 22 the mask starts at 22 + 40 + 768 = 830.
    const qsizetype colourRow = ((qsizetype(width) * 24 + 31) / 32) * 4;
    const qsizetype maskRow = ((qsizetype(width) + 31) / 32) * 4;
    const qsizetype mask = offset + kInfoHeader + colourRow * height;
    if (data.size() < mask + maskRow * height)
        return image;

    // The loop below writes QRgb values straight into the rows, which needs 32-bit pixels with
    // alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = data.constData() + mask + maskRow * (height - 1 - y); // bottom-up
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The top bit is the leftmost pixel: x = 10 tests 0x20 in byte 1.
            if (quint8(row[x / 8]) & (0x80 >> (x % 8)))
                pixels[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

} // namespace Trelvo_counter2
