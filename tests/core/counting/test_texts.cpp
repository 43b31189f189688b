// The display texts and the count-key test, case by case (text_cases.h).
#include "qt_case_rows.h"
#include "counting/system_clock.h"
#include "counting/text_cases.h"
#include "counting/texts.h"

#include <QTest>

#include <cstdlib>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// Runs the shared case tables through the text and time functions, one Qt row per case. Most texts
// pass through Q, so that QCOMPARE can print both sides when they differ. The time zone rows
// change TZ for the whole process, and TimeZone undoes that at the end of each row. The last test
// reads the real clock, so it can check only bounds.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Sets TZ for the life of the object and puts the old value back.
class TimeZone {
public:
    // Saves the old value before setting the new one; tzset then makes the C library read the
    // variable again.
    explicit TimeZone(const char* tz)
        : saved_(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~TimeZone()
    {
        // A null array means TZ was not set at all, an empty one that it was set to nothing, so
        // the two are put back differently.
        if (saved_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved_);
        tzset();
    }

private:
    QByteArray saved_;
};

} // namespace

class TextsTest : public QObject {
    Q_OBJECT

private slots:
    void clockText_data() { RowsFrom(kClockTextCases); }
    void clockText()
    {
        const ClockTextCase& c = CurrentCase(kClockTextCases);
        QCOMPARE(Q(ClockText(At(c.year, c.month, c.day, c.hour, c.minute, c.second))), Q(c.expected));
    }

    void timeOfDayText_data() { RowsFrom(kTimeOfDayCases); }
    void timeOfDayText()
    {
        const TimeOfDayCase& c = CurrentCase(kTimeOfDayCases);
        // The cases give only a time of day, so one fixed date serves every row.
        QCOMPARE(Q(TimeOfDayText(At(2024, 1, 5, c.hour, c.minute, c.second))), Q(c.expected));
    }

    void durationText_data() { RowsFrom(kDurationCases); }
    void durationText()
    {
        const DurationCase& c = CurrentCase(kDurationCases);
        QCOMPARE(Q(DurationText(c.seconds)), Q(c.expected));
    }

    void averageText_data() { RowsFrom(kAverageCases); }
    void averageText()
    {
        const AverageCase& c = CurrentCase(kAverageCases);
        QCOMPARE(Q(AverageText(c.seconds, c.count)), Q(c.expected));
    }

    void countText_data() { RowsFrom(kCountTextCases); }
    void countText()
    {
        const CountTextCase& c = CurrentCase(kCountTextCases);
        QCOMPARE(CountText(c.count), std::string(c.expected));
    }

    void isCountKey_data() { RowsFrom(kCountKeyCases); }
    void isCountKey()
    {
        const CountKeyCase& c = CurrentCase(kCountKeyCases);
        QCOMPARE(IsCountKey(c.input), c.counts);
    }

    void elapsedSeconds_data() { RowsFrom(kElapsedSecondsCases); }
    void elapsedSeconds()
    {
        const ElapsedSecondsCase& c = CurrentCase(kElapsedSecondsCases);
        QCOMPARE(ElapsedSeconds(c.end, c.start), c.expected);
    }

    void systemClockHonoursTimeZone_data() { RowsFrom(kTimeZoneCases); }
    void systemClockHonoursTimeZone()
    {
        const TimeZoneCase& c = CurrentCase(kTimeZoneCases);
        // Named, so that it lives to the end of the function: a temporary would restore TZ before
        // the clock converts the time. It also restores TZ when QCOMPARE fails and returns early.
        const TimeZone zone(c.tz);
        SystemClock clock;
        QCOMPARE(Q(ClockText(clock.LocalTime(c.seconds))), Q(c.expectedClock));
    }

    void systemClockReadsNow()
    {
        SystemClock clock;
        const std::int64_t before = clock.Time64();
        const std::tm now = LocalTimeNow(clock);
        // tm_year counts from 1900, so 2024 is stored as 124.
        QVERIFY(now.tm_year + 1900 >= 2024);
        // Equal passes, since both readings can give the same value.
        QVERIFY(clock.Time64() >= before);
    }
};

QTEST_APPLESS_MAIN(TextsTest)
#include "test_texts.moc"
