/*
 * Turns an icon file into one ARGB image. The whole file is read, a decoder for plain bitmaps is
 * tried first, and its null image is the signal to hand the same bytes to Qt's ico reader. The
 * decoder compares each offset and size with the length of the data before it reads there, so a
 * truncated file yields a null image from it.
 */
#include "icon_file.h"

#include <QFile>
#include <QtEndian>

namespace Trelvo_counter2 {

namespace {

// The caller must have checked that the value lies inside the data; the position need not be
// aligned.
template <typename T>
T Little(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<T>(data.constData() + at);
}

// The first image of the icon if it is an uncompressed bitmap of 24 or 32
// bits a pixel; a null image for anything else.
QImage DecodeBitmapIcon(const QByteArray& data)
{
    // ICONDIR (6 bytes), the first ICONDIRENTRY (16), then its BITMAPINFOHEADER.
    constexpr qsizetype kDirectory = 6, kEntry = 16, kInfoHeader = 40;
    if (data.size() < kDirectory + kEntry || Little<quint16>(data, 0) != 0 || Little<quint16>(data, 2) != 1
        || Little<quint16>(data, 4) < 1)
        return {};
    const auto offset = qsizetype(Little<quint32>(data, kDirectory + 12));
    if (offset < kDirectory + kEntry || data.size() < offset + kInfoHeader
        || Little<quint32>(data, offset) != kInfoHeader)
        return {}; // a PNG-compressed image
    const int width = Little<qint32>(data, offset + 4);
    // A 32 by 32 icon states a height of 64 here. A negative height stays below 1 after halving
    // and is refused with the other bad sizes.
    const int height = Little<qint32>(data, offset + 8) / 2; // colour rows, then mask rows
    const int bits = Little<quint16>(data, offset + 14);
    const quint32 compression = Little<quint32>(data, offset + 16);
    if (width < 1 || width > 256 || height < 1 || height > 256 || (bits != 24 && bits != 32) || compression != 0)
        return {};

    // Rows are padded to whole 4-byte units: 17 pixels of 24 bits are 408 bits, so 13 units or 52
    // bytes, and their mask row takes 4 bytes.
    const qsizetype colourRow = ((qsizetype(width) * bits + 31) / 32) * 4;
    const qsizetype maskRow = ((qsizetype(width) + 31) / 32) * 4;
    const qsizetype colours = offset + kInfoHeader;
    const qsizetype mask = colours + colourRow * height;
    if (data.size() < mask + maskRow * height)
        return {};

    // A 32-bit image carries its own alpha unless every alpha byte is zero.
    bool ownAlpha = false;
    if (bits == 32)
        for (int y = 0; y < height && !ownAlpha; ++y)
            for (int x = 0; x < width && !ownAlpha; ++x)
                ownAlpha = data[colours + colourRow * y + x * 4 + 3] != 0;

    QImage image(width, height, QImage::Format_ARGB32);
    const int bytesPerPixel = bits / 8;
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y; // bottom-up
        const auto* bgr = reinterpret_cast<const uchar*>(data.constData() + colours + colourRow * row);
        const auto* andMask = reinterpret_cast<const uchar*>(data.constData() + mask + maskRow * row);
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar* pixel = bgr + x * bytesPerPixel;
            // The highest bit is the leftmost pixel: x = 10 tests 0x20 in byte 1.
            const bool masked = andMask[x / 8] & (0x80 >> (x % 8));
            const int alpha = ownAlpha ? pixel[3] : masked ? 0 : 255;
            pixels[x] = alpha == 0 ? qRgba(0, 0, 0, 0) : qRgba(pixel[2], pixel[1], pixel[0], alpha);
        }
    }
    return image;
}

} // namespace

QImage ReadIconImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QImage image = DecodeBitmapIcon(data);
    if (image.isNull())
        image = QImage::fromData(data, "ico");
    return image;
}

} // namespace Trelvo_counter2
