// The display texts and the count-key test, case by case.
#include "system_clock.h"
#include "texts.h"

#include <QTest>

#include <cstdlib>
#include <limits>

using namespace Trelvo_counter2;

namespace {

// Checks the display texts, the count-key test, the clamped time difference and the system clock's
// time zone handling. Most tests come in pairs: a _data slot declares typed columns and fills
// rows, and its partner fetches a row and compares one call with the expected value. At() builds
// the broken-down times for the clock texts from ordinary calendar numbers, and Q() converts
// results for comparison. The last test differs in that it changes the process's TZ variable and
// reads the real clock.
std::tm At(int year, int month, int day, int hour, int minute, int second)
{
    // Zeroes the fields not set below, such as the weekday and the daylight saving flag; nothing
    // here derives them from the date.
    std::tm t {};
    // std::tm counts years from 1900 and months from 0, so 2024/1 is stored as 124 and 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The texts are UTF-8 in std::string; as QString they match the expected columns and a failed
// QCOMPARE can print the characters.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

class TextsTest : public QObject {
    Q_OBJECT

private slots:
    void clockText_data()
    {
        // Values are streamed in the order of the columns, and QFETCH must use the same name and
        // type, which Qt checks only at run time.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("expected");
        // Minutes and seconds are padded to two digits while month, day and hour are not. Two
        // spaces stand before the hour and one before the last colon.
        QTest::newRow("single digits") << 2024 << 1 << 5 << 9 << 3 << 7 << "2024/1/5  9:03 :07";
        QTest::newRow("year end") << 2024 << 12 << 31 << 23 << 59 << 59 << "2024/12/31  23:59 :59";
        QTest::newRow("midnight") << 2025 << 1 << 1 << 0 << 0 << 0 << "2025/1/1  0:00 :00";
        QTest::newRow("ten past ten") << 2030 << 10 << 10 << 10 << 10 << 10 << "2030/10/10  10:10 :10";
    }
    void clockText()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, expected);
        QCOMPARE(Q(ClockText(At(year, month, day, hour, minute, second))), expected);
    }

    void timeOfDayText_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("expected");
        QTest::newRow("midnight") << 0 << 0 << 0 << QString::fromUtf8("0時 00分 00秒");
        // Minutes and seconds keep two digits even at zero, unlike the duration texts further
        // down.
        QTest::newRow("leading zeros") << 9 << 3 << 7 << QString::fromUtf8("9時 03分 07秒");
        QTest::newRow("nine oh five") << 9 << 5 << 0 << QString::fromUtf8("9時 05分 00秒");
        QTest::newRow("two digits") << 10 << 10 << 10 << QString::fromUtf8("10時 10分 10秒");
        QTest::newRow("afternoon") << 14 << 30 << 0 << QString::fromUtf8("14時 30分 00秒");
    }
    void timeOfDayText()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, expected);
        // The date is arbitrary, as it has no place in this text.
        QCOMPARE(Q(TimeOfDayText(At(2024, 1, 5, hour, minute, second))), expected);
    }

    void unitWordsAreExactCharacters()
    {
        // Half-width spaces after 時 and 分, none after 秒.
        const QString text = Q(TimeOfDayText(At(2024, 1, 5, 1, 2, 3)));
        QCOMPARE(text, QString::fromUtf16(u"1\u6642\u002002\u5206\u002003\u79D2"));
    }

    void durationText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0 << QString::fromUtf8("0秒");
        QTest::newRow("59") << 59 << QString::fromUtf8("59秒");
        QTest::newRow("60") << 60 << QString::fromUtf8("1分 0秒");
        QTest::newRow("61") << 61 << QString::fromUtf8("1分 1秒");
        QTest::newRow("3599") << 3599 << QString::fromUtf8("59分 59秒");
        QTest::newRow("3600") << 3600 << QString::fromUtf8("1時 0分 0秒");
        // A zero in the middle is kept once there are hours; a leading zero figure is dropped, as
        // in the row for 59.
        QTest::newRow("3605 zero minutes shown") << 3605 << QString::fromUtf8("1時 0分 5秒");
        QTest::newRow("3661") << 3661 << QString::fromUtf8("1時 1分 1秒");
        // Hours keep growing past 24 instead of turning into days.
        QTest::newRow("86400 no days") << 86400 << QString::fromUtf8("24時 0分 0秒");
        QTest::newRow("90061") << 90061 << QString::fromUtf8("25時 1分 1秒");
        QTest::newRow("-5") << -5 << QString::fromUtf8("-5秒");
        QTest::newRow("-60") << -60 << QString::fromUtf8("-1分 0秒");
        // The sign is repeated on each figure that is not zero; compare -60, whose seconds stay a
        // plain 0.
        QTest::newRow("-61") << -61 << QString::fromUtf8("-1分 -1秒");
        QTest::newRow("-65") << -65 << QString::fromUtf8("-1分 -5秒");
        QTest::newRow("-3600") << -3600 << QString::fromUtf8("-1時 0分 0秒");
        QTest::newRow("-3665") << -3665 << QString::fromUtf8("-1時 -1分 -5秒");
        // 596523 hours are 2147482800 seconds, which leaves 847, or 14 minutes and 7 seconds.
        QTest::newRow("int32 max") << std::numeric_limits<int>::max()
                                   << QString::fromUtf8("596523時 14分 7秒");
        // The magnitude is one more than int can hold, so the sign cannot simply be flipped in 32
        // bits. It also makes the seconds 8 instead of 7.
        QTest::newRow("int32 min") << std::numeric_limits<int>::min()
                                   << QString::fromUtf8("-596523時 -14分 -8秒");
    }
    void durationText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(Q(DurationText(seconds)), expected);
    }

    void averageText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // Rounding that reaches the next minute or hour.
        QTest::newRow("119/2") << 119 << 2 << QString::fromUtf8("1分 0秒");
        // 119.5 rounds to 120 before it is split, giving 2 minutes. Splitting first and rounding
        // the seconds afterwards could show "1分 60秒".
        QTest::newRow("239/2") << 239 << 2 << QString::fromUtf8("2分 0秒");
        QTest::newRow("3599/2") << 3599 << 2 << QString::fromUtf8("30分 0秒");
        QTest::newRow("7199/2") << 7199 << 2 << QString::fromUtf8("1時 0分 0秒");
        // 3599.67 rounds to 3600 and so passes through both minutes and hours, this time without
        // an exact half.
        QTest::newRow("10799/3") << 10799 << 3 << QString::fromUtf8("1時 0分 0秒");
        // Elsewhere.
        QTest::newRow("101/2 half up") << 101 << 2 << QString::fromUtf8("51秒");
        QTest::newRow("13/2") << 13 << 2 << QString::fromUtf8("7秒");
        QTest::newRow("100/3") << 100 << 3 << QString::fromUtf8("33秒");
        QTest::newRow("179/2") << 179 << 2 << QString::fromUtf8("1分 30秒");
        QTest::newRow("7200/2") << 7200 << 2 << QString::fromUtf8("1時 0分 0秒");
        // 3600.5 goes up to 3601: an exact half moves away from zero, not to the even neighbour.
        QTest::newRow("7201/2") << 7201 << 2 << QString::fromUtf8("1時 0分 1秒");
        QTest::newRow("119/1 equals duration") << 119 << 1 << QString::fromUtf8("1分 59秒");
        // Negative seconds round away from zero.
        QTest::newRow("-5/2") << -5 << 2 << QString::fromUtf8("-3秒");
        QTest::newRow("-119/2") << -119 << 2 << QString::fromUtf8("-1分 0秒");
        // -60.5 becomes -61. Rounding halves upward would give -60 and the text "-1分 0秒".
        QTest::newRow("-121/2") << -121 << 2 << QString::fromUtf8("-1分 -1秒");
        QTest::newRow("int32 min/1") << std::numeric_limits<int>::min() << 1
                                     << QString::fromUtf8("-596523時 -14分 -8秒");
        // With a count this large, 32-bit sums such as seconds plus half the count would overflow.
        QTest::newRow("int32 max/int32 max") << std::numeric_limits<int>::max()
                                             << std::numeric_limits<int>::max()
                                             << QString::fromUtf8("1秒");
    }
    void averageText()
    {
        QFETCH(int, seconds);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(Q(AverageText(seconds, count)), expected);
    }

    void countText()
    {
        QCOMPARE(CountText(0), std::string("0"));
        QCOMPARE(CountText(3), std::string("3"));
        QCOMPARE(CountText(12345), std::string("12345"));
    }

    // Just two inputs count: a single U+0020 or a single U+3000. The other rows are near misses in
    // length or in character.
    void isCountKey_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("counts");
        QTest::newRow("space") << QString::fromUtf16(u" ") << true;
        QTest::newRow("ideographic space") << QString::fromUtf16(u"\u3000") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("two spaces") << QString::fromUtf16(u"  ") << false;
        QTest::newRow("two ideographic spaces") << QString::fromUtf16(u"\u3000\u3000") << false;
        QTest::newRow("space and ideographic") << QString::fromUtf16(u" \u3000") << false;
        QTest::newRow("space then letter") << QString::fromUtf16(u" a") << false;
        QTest::newRow("letter then space") << QString::fromUtf16(u"a ") << false;
        QTest::newRow("tab") << QString::fromUtf16(u"\t") << false;
        // Many whitespace tests accept U+00A0, so this row fails if the comparison is replaced by
        // a general one.
        QTest::newRow("no-break space") << QString::fromUtf16(u"\u00A0") << false;
        QTest::newRow("letter") << QString::fromUtf16(u"a") << false;
        // In UTF-8, U+3000 is E3 80 80 and U+3001 is E3 80 81, so all three bytes have to be
        // compared.
        QTest::newRow("shares a byte with U+3000") << QString::fromUtf16(u"\u3001") << false;
    }
    void isCountKey()
    {
        QFETCH(QString, input);
        QFETCH(bool, counts);
        // toStdString() yields UTF-8, and a null QString becomes an empty string.
        QCOMPARE(IsCountKey(input.toStdString()), counts);
    }

    void elapsedSeconds_data()
    {
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("expected");
        // 3153600000 seconds, beyond the int32 maximum of 2147483647. The LL suffix keeps the
        // multiplication itself out of int.
        constexpr qint64 century = 100LL * 365 * 86400;
        QTest::newRow("ordinary") << qint64(1000) << qint64(10) << 990;
        // A clock set back gives a negative result, which is passed on and not raised to 0.
        QTest::newRow("clock set back") << qint64(10) << qint64(75) << -65;
        QTest::newRow("int32 max exactly") << qint64(std::numeric_limits<int>::max()) << qint64(0)
                                           << std::numeric_limits<int>::max();
        QTest::newRow("a century forward clamps") << century << qint64(0)
                                                  << std::numeric_limits<int>::max();
        QTest::newRow("a century back clamps") << qint64(0) << century
                                               << std::numeric_limits<int>::min();
        // The true difference does not fit in 64 bits either, so a plain subtraction followed by a
        // clamp would already have overflowed.
        QTest::newRow("int64 extremes clamp")
            << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::min()
            << std::numeric_limits<int>::max();
    }
    void elapsedSeconds()
    {
        QFETCH(qint64, end);
        QFETCH(qint64, start);
        QFETCH(int, expected);
        QCOMPARE(ElapsedSeconds(end, start), expected);
    }

    void systemClockHonoursTimeZone()
    {
        // TZ belongs to the whole process, so the old value is kept to be put back below.
        const QByteArray saved = qgetenv("TZ");
        // POSIX writes the offset with the sign reversed: JST-9 is nine hours ahead of UTC, which
        // turns 09:03 into 18:03.
        qputenv("TZ", "JST-9");
        // Makes the C library read TZ again; changing the variable alone need not affect local
        // time conversions.
        tzset();
        SystemClock clock;
        const std::tm tokyo = clock.LocalTime(1704445387); // 09:03:07 UTC
        QCOMPARE(tokyo.tm_hour, 18);
        QCOMPARE(tokyo.tm_min, 3);
        QCOMPARE(Q(ClockText(tokyo)), QStringLiteral("2024/1/5  18:03 :07"));
        // A null QByteArray means TZ was not set, which differs from set but empty, so it is
        // removed and not written back as an empty string.
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();

        // From here on the real clock is read, so the checks are bounds and not exact values.
        const std::int64_t before = clock.Time64();
        const std::tm now = LocalTimeNow(clock);
        QVERIFY(now.tm_year + 1900 >= 2024);
        QVERIFY(clock.Time64() >= before);
    }
};

QTEST_APPLESS_MAIN(TextsTest)
#include "test_texts.moc"
