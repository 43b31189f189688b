// The pictures of the window's resource set, found by their entry names.
#include "forms/form.h"
#include "icon_file.h"
#include "resource_path.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <cmath>

using namespace Trelvo_counter2;

namespace {

// The window's resource set, as the window's code names it.
const forms::ComponentResourceManager resources("Trelvo_counter2.MainForm.resources");

QString Path(const char* entry) { return ResourcePath(resources.GetObject(entry)); }

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 U16(const QByteArray& data, int at) { return qFromLittleEndian<quint16>(data.constData() + at); }
quint32 U32(const QByteArray& data, int at) { return qFromLittleEndian<quint32>(data.constData() + at); }

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void windowIconIsOne24BitImageWithAMask()
    {
        const QByteArray ico = Read(Path("$this.Icon"));
        QVERIFY(ico.size() > 22 + 40);
        QCOMPARE(U16(ico, 0), quint16(0)); // reserved
        QCOMPARE(U16(ico, 2), quint16(1)); // icon
        QCOMPARE(U16(ico, 4), quint16(1)); // one image
        QCOMPARE(quint8(ico[6]), quint8(128));
        QCOMPARE(quint8(ico[7]), quint8(128));
        QCOMPARE(U16(ico, 12), quint16(24));
        const int image = int(U32(ico, 18));
        QCOMPARE(U32(ico, image), quint32(40));       // a bitmap, not PNG
        QCOMPARE(U32(ico, image + 8), quint32(256)); // colours and mask
        QCOMPARE(U16(ico, image + 14), quint16(24));

        QImageReader reader(Path("$this.Icon"), "ico");
        QCOMPARE(reader.imageCount(), 1);
        const QImage icon = ReadIconImage(Path("$this.Icon"));
        QCOMPARE(icon.size(), QSize(128, 128));
        // Transparent at three corners, opaque at the fourth and inside.
        const QList<QPoint> corners { { 0, 0 }, { 127, 0 }, { 0, 127 }, { 127, 127 } };
        int transparent = 0;
        for (const QPoint& corner : corners)
            transparent += qAlpha(icon.pixel(corner)) == 0 ? 1 : 0;
        QCOMPARE(transparent, 3);
        QCOMPARE(qAlpha(icon.pixel(64, 64)), 255);
        QCOMPARE(icon.pixel(0, 64), reader.read().pixel(0, 64)); // colours as Qt reads them
        QCOMPARE(qAlpha(icon.pixel(0, 127)), 255); // the square corner: bottom left
    }

    void illustrationIsABaselineColourJpeg()
    {
        const QString path = Path("pictureBox1.Image");
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(1824, 2496));

        // The frame header: SOF0 (baseline), 8-bit samples, three components.
        const QByteArray jpeg = Read(path);
        const int sof0 = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
        QVERIFY(sof0 > 0);
        QVERIFY(jpeg.indexOf(QByteArray("\xFF\xC2", 2)) < 0); // not progressive
        QCOMPARE(quint8(jpeg[sof0 + 4]), quint8(8));
        QCOMPARE(qFromBigEndian<quint16>(jpeg.constData() + sof0 + 5), quint16(2496));
        QCOMPARE(qFromBigEndian<quint16>(jpeg.constData() + sof0 + 7), quint16(1824));
        QCOMPARE(quint8(jpeg[sof0 + 9]), quint8(3));
    }

    // The picture box decodes the smallest rendition that fills it; each
    // must be the full picture at its size, not another or a spoilt one.
    void renditionsShowTheFullPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1x") << QSize(174, 283);
        QTest::newRow("up to 3x") << QSize(522, 849);
    }
    void renditionsShowTheFullPicture()
    {
        QFETCH(QSize, size);
        const QString path = Path("pictureBox1.Image") + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), size);
        const QImage rendition = reader.read().convertToFormat(QImage::Format_RGB32);
        const QImage full = QImage(Path("pictureBox1.Image"))
                                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        double squares = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = rendition.pixel(x, y), b = full.pixel(x, y);
                for (const int d : { qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b) })
                    squares += double(d) * d;
            }
        }
        const double psnr = 10 * std::log10(255.0 * 255.0 / (squares / (3.0 * size.width() * size.height())));
        QVERIFY2(psnr > 28, qPrintable(QStringLiteral("%1 dB from the full picture").arg(psnr)));
    }
};

QTEST_MAIN(ResourcesTest)
#include "test_resources.moc"
