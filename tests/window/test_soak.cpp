// A 24-hour workout through the window's real tick handler, without waiting:
// 288,000 ticks with a count every 22, an hour without the activation in
// the middle and close requests along the way.
#include "form_fixture.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QWindow>

#include <unistd.h>

#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

constexpr int kTicks = 288000;       // 24 hours of 300 ms
constexpr int kHourOfTicks = 12000;
constexpr std::int64_t kClockSeconds = 90061; // the clock runs on to 25:01:01

// Least-squares growth per reading of a series of readings taken at equal
// steps: a leak grows steadily, while the allocator's occasional step of a
// page run barely tilts the line.
double GrowthPerStep(const std::vector<long>& readings)
{
    const double n = double(readings.size());
    double meanX = (n - 1) / 2, meanY = 0;
    for (long reading : readings)
        meanY += double(reading) / n;
    double covariance = 0, variance = 0;
    for (std::size_t x = 0; x < readings.size(); ++x) {
        covariance += (double(x) - meanX) * (double(readings[x]) - meanY);
        variance += (double(x) - meanX) * (double(x) - meanX);
    }
    return covariance / variance;
}

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true; // its quarantine holds freed memory on purpose
#else
constexpr bool kSanitized = false;
#endif

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void twentyFourHourWorkout()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        f.timer()->stop(); // this test is the timer
        const std::int64_t start = f.clock.seconds;
        f.control<QPushButton>("btn_start")->click();
        QCOMPARE(f.state.running, true);

        QWindow other;
        other.resize(50, 50);
        int spacesAfterLockout = 0, refusedCloses = 0, boxesShown = 0, warningTicks = 0;
        long residentAfterFirstHour = 0;
        std::vector<long> hourlyAfterWarning; // from the end of the warning hour on

        for (int tick = 1; tick <= kTicks; ++tick) {
            f.clock.seconds = start + std::int64_t(tick) * kClockSeconds / kTicks;
            switch (tick % 22) {
            case 0: // the 22nd tick since the last count: this one counts
                f.input()->setText(QStringLiteral(" "));
                ++spacesAfterLockout;
                break;
            case 5: // typed during the lock-out: lost
                f.input()->setText(QStringLiteral(" "));
                break;
            case 9:
                f.input()->setText(QStringLiteral("  "));
                break;
            }
            QMetaObject::invokeMethod(f.timer(), "timeout", Qt::DirectConnection);
            warningTicks += f.mainForm->OwnState().focusWarningOn;
            QCoreApplication::processEvents(); // as the event loop would between ticks

            if (tick == kHourOfTicks)
                residentAfterFirstHour = ResidentBytes();
            if (tick >= kTicks / 2 + 2 * kHourOfTicks && tick % kHourOfTicks == 0)
                hourlyAfterWarning.push_back(ResidentBytes());
            if (tick == kTicks / 2) {
                other.show();
                other.requestActivate();
                QTRY_COMPARE(f.mainForm->OwnState().focusWarningOn, true);
            }
            if (tick == kTicks / 2 + kHourOfTicks) {
                other.hide();
                f.form()->activateWindow();
                QTRY_COMPARE(f.mainForm->OwnState().focusWarningOn, false);
            }
            if (tick % 24000 == 100) { // counts exist: every close is refused
                QTimer::singleShot(0, [&] {
                    QTRY_VERIFY(QApplication::activeModalWidget());
                    ++boxesShown;
                    qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->accept();
                });
                QCloseEvent request;
                QApplication::sendEvent(f.form()->windowHandle(), &request);
                refusedCloses += request.isAccepted() ? 0 : 1;
            }
        }

        QCOMPARE(spacesAfterLockout, kTicks / 22);
        QCOMPARE(f.state.count, spacesAfterLockout);
        QCOMPARE(f.text("textBox_count"), QStringLiteral("13090"));
        QCOMPARE(refusedCloses, kTicks / 24000);
        QCOMPARE(boxesShown, refusedCloses);
        QVERIFY(f.form()->isVisible());
        QVERIFY(warningTicks >= kHourOfTicks);

        // The last count came at tick 287,980, 90,054 clock seconds in.
        QCOMPARE(f.text("label_stime"), QStringLiteral("9時 03分 07秒"));
        QCOMPARE(f.text("label_ctime"), QStringLiteral("10時 04分 01秒"));
        QCOMPARE(f.text("label_diftime"), QStringLiteral("25時 0分 54秒"));
        QCOMPARE(f.text("label_avetime"), QStringLiteral("7秒"));
        QCOMPARE(f.text("label_date"), QStringLiteral("2024/1/6  10:04 :08"));

        f.control<QPushButton>("btn_stop")->click();
        QCOMPARE(f.state.running, false);
        QCOMPARE(f.text("textBox_count"), QStringLiteral("13090"));
        QCOMPARE(f.text("label_diftime"), QStringLiteral("25時 0分 54秒"));

        if (!kSanitized) {
            // Whatever the first warning and message boxes load stays loaded;
            // after that, ten more hours of ticks, counts and boxes must not
            // grow hour after hour. A leak of 1 KB a minute is 60 KiB an hour;
            // one allocator step of 64 KiB tilts the line by under 10 KiB.
            const long atEnd = ResidentBytes();
            const double perHour = GrowthPerStep(hourlyAfterWarning);
            qInfo("resident memory: %ld KiB after the first hour, %ld KiB after 24 hours; "
                  "%.1f KiB an hour over the last %zu hours",
                residentAfterFirstHour / 1024, atEnd / 1024, perHour / 1024, hourlyAfterWarning.size() - 1);
            QVERIFY2(atEnd - residentAfterFirstHour < 1024 * 1024, "grew by a megabyte or more");
            QVERIFY(hourlyAfterWarning.size() >= 10);
            QVERIFY2(perHour < 30 * 1024, "grows hour after hour");
        }
    }
};

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
