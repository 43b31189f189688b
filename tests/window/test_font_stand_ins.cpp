// The stand-ins for the design fonts are the same fonts under every locale:
// CTest runs this under LANG=C and under LANG=ja_JP.UTF-8, where fontconfig
// lists the IPA fonts by their Japanese names only ("IPA Pゴシック"), and
// Noto Sans CJK JP, when installed, is listed before them.
//
// Which font a QFont is drawn with is read from the font file itself: the
// English family name in its OpenType name table, the same under every locale.
#include "platform_fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>
#include <QtTest>

using namespace Trelvo_counter2;

namespace {

// The English (Windows, US English) family name in a font's name table.
QString EnglishFamily(const QFont& font)
{
    const QByteArray table = QRawFont::fromFont(font).fontTable("name");
    if (table.size() < 6)
        return {};
    const auto* data = reinterpret_cast<const uchar*>(table.constData());
    const int count = qFromBigEndian<quint16>(data + 2);
    const int strings = qFromBigEndian<quint16>(data + 4);
    for (int i = 0; i < count && 6 + (i + 1) * 12 <= table.size(); ++i) {
        const uchar* record = data + 6 + i * 12;
        const quint16 platform = qFromBigEndian<quint16>(record), language = qFromBigEndian<quint16>(record + 4),
                      nameId = qFromBigEndian<quint16>(record + 6), length = qFromBigEndian<quint16>(record + 8),
                      offset = qFromBigEndian<quint16>(record + 10);
        if (platform != 3 || language != 0x409 || nameId != 1 || strings + offset + length > table.size())
            continue;
        QString name;
        for (int c = 0; c < length / 2; ++c)
            name += QChar(qFromBigEndian<quint16>(data + strings + offset + 2 * c));
        return name;
    }
    return {};
}

bool JapaneseLocale() { return qEnvironmentVariable("LANG").startsWith(QLatin1String("ja")); }

} // namespace

class FontStandInsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallFontSubstitutes();
        if (!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")))
            QSKIP("IPA P Gothic is not installed (fonts-ipafont-gothic): run tools/install-deps");
        // Under a Japanese locale the case this guards against must be there:
        // the English name is not in the family list.
        if (JapaneseLocale())
            QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")),
                "fontconfig lists IPA P Gothic by its English name under LANG=ja_JP.UTF-8");
    }

    void stand_in_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("caption") << kMsUiGothic << 15.75 << true << false << "IPAPGothic";
        QTest::newRow("value field") << kMsUiGothic << 15.75 << false << false << "IPAPGothic";
        QTest::newRow("title") << kMsUiGothic << 27.75 << false << true << "IPAPGothic";
        QTest::newRow("warning") << kMsUiGothic << 20.25 << true << true << "IPAPGothic";
        QTest::newRow("count") << kMicrosoftSansSerif << 72.0 << false << false << "Liberation Sans";
    }

    void stand_in()
    {
        QFETCH(QString, design);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, standIn);
        if (!QFontDatabase::hasFamily(standIn))
            QSKIP(qPrintable(standIn + QStringLiteral(" is not installed: run tools/install-deps")));
        QCOMPARE(EnglishFamily(DesignFont(design, points, bold, italic)), standIn);
    }

    // The text's width is the layout's: the same under every locale as
    // with the stand-in asked for by its English name.
    void same_metrics_as_the_english_name()
    {
        const QString title = QStringLiteral("トレルヴォ階段昇降カウンター");
        QFont byEnglishName(QStringLiteral("IPAPGothic"));
        byEnglishName.setPointSizeF(27.75);
        byEnglishName.setItalic(true);
        QCOMPARE(QFontMetrics(DesignFont(kMsUiGothic, 27.75, false, true)).horizontalAdvance(title),
            QFontMetrics(byEnglishName).horizontalAdvance(title));
    }
};

QTEST_MAIN(FontStandInsTest)
#include "test_font_stand_ins.moc"
