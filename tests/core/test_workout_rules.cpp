// The workout rules driven tick by tick against fake ports.
#include "fake_ports.h"
#include "texts.h"
#include "workout_rules.h"

#include <QTest>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// One program's worth of state and ports, started the way main starts it.
struct Rig {
    WorkoutState state;
    FakeDisplay display;
    FakeClock clock;
    FakeBeeper beeper;
    // Refers to the three fakes above, which is how the tests see what the rules wrote. Members
    // are initialised in declaration order, so this one has to stay below them.
    WorkoutPorts ports { display, clock, beeper };

    // Sound is on unless a test turns it off after building the rig.
    Rig() { state.sound1 = 1; }

    // One tick: `typed` is what the user put into the input box before it.
    void tick(const std::string& typed = {})
    {
        // Replaces whatever was left in the box, so a tick without an argument means an empty box.
        display.kbinput = typed;
        // The clock moves before the rules run, one second per tick, so a count on the 22nd tick
        // is 22 seconds after the start.
        clock.seconds += 1;
        WorkoutTick(state, ports, LocalTimeNow(clock));
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }
};

} // namespace

class WorkoutRulesTest : public QObject {
    Q_OBJECT

private slots:
    void startShowsStartTimeAndClearsResults()
    {
        Rig rig;
        // Filled in beforehand so that the empty strings checked below prove the start cleared
        // them.
        rig.display.ctime = rig.display.diftime = rig.display.avetime = "old";
        StartWorkout(rig.state, rig.ports);
        QCOMPARE(rig.state.start1, 1);
        QCOMPARE(rig.state.count1, 0);
        QCOMPARE(rig.state.delay1, 0);
        QCOMPARE(QString::fromStdString(rig.display.stime), QString::fromUtf8("9時 03分 07秒"));
        // The fake clock's initial second, since no tick has run yet; it is 09:03:07 on 2024-01-05
        // in UTC.
        QCOMPARE(rig.state.startTime, std::int64_t(1704445387));
        QCOMPARE(rig.display.ctime, std::string());
        QCOMPARE(rig.display.diftime, std::string());
        QCOMPARE(rig.display.avetime, std::string());
        QCOMPARE(rig.display.count, std::string("0"));
    }

    // The first look at the box is the 22nd tick after the start or a count.
    void lockoutBoundary_data()
    {
        QTest::addColumn<bool>("afterACount");
        QTest::newRow("after the start") << false;
        QTest::newRow("after a count") << true;
    }
    void lockoutBoundary()
    {
        QFETCH(bool, afterACount);
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        int expected = 0;
        if (afterACount) {
            // 21 ticks use up the lock-out that follows the start, so the space on the next tick
            // is counted and a new lock-out begins.
            rig.ticks(21);
            rig.tick(" ");
            expected = 1;
            QCOMPARE(rig.state.count1, expected);
        }
        for (int i = 1; i <= 21; ++i) {
            // A space is in the box on each locked tick, and checking inside the loop shows that
            // delay1 rises by exactly one while the count stands still.
            rig.tick(" ");
            QCOMPARE(rig.state.count1, expected);
            QCOMPARE(rig.state.delay1, i);
        }
        // The 22nd tick looks at the box: it counts, sets delay1 back to 0 and empties the box.
        rig.tick(" ");
        QCOMPARE(rig.state.count1, expected + 1);
        QCOMPARE(rig.state.delay1, 0);
        QCOMPARE(rig.display.kbinput, std::string());
    }

    void inputDuringLockoutIsNeverCountedLater()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        rig.tick(" ");
        rig.ticks(20);
        rig.tick(); // the 22nd tick finds an empty box
        rig.ticks(5);
        QCOMPARE(rig.state.count1, 0);
        // Finding an empty box does not start the lock-out again, so delay1 stays above the limit
        // and the next space counts at once.
        QVERIFY(rig.state.delay1 > kLockoutTicks);
        rig.tick(" "); // a space typed later counts at the next tick
        QCOMPARE(rig.state.count1, 1);
    }

    void otherInputNeitherCountsNorRestartsLockout_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two spaces") << QString::fromUtf16(u"  ");
        QTest::newRow("a letter") << QString::fromUtf16(u"a");
        QTest::newRow("empty") << QString();
        QTest::newRow("no-break space") << QString::fromUtf16(u"\u00A0");
    }
    void otherInputNeitherCountsNorRestartsLockout()
    {
        QFETCH(QString, typed);
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        rig.ticks(21);
        rig.tick(typed.toStdString());
        QCOMPARE(rig.state.count1, 0);
        // The look neither resets delay1 nor advances it; it remains at the value the 21 quiet
        // ticks produced.
        QCOMPARE(rig.state.delay1, 21);
        // Rejected input is removed too. Left in place, it would sit in front of the next space,
        // and the pair would not be a count key.
        QCOMPARE(rig.display.kbinput, std::string());
        QCOMPARE(rig.beeper.beeps, 0);
        rig.tick(" ");
        QCOMPARE(rig.state.count1, 1);
    }

    void countWritesItsTexts()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        // The first count falls at 100 + 21 + 1 = 122 seconds, long enough for the texts to show
        // minutes.
        rig.clock.seconds += 100; // the counting tick itself adds one more
        rig.ticks(21);
        rig.tick("\u3000");
        QCOMPARE(rig.state.count1, 1);
        QCOMPARE(rig.display.count, std::string("1"));
        // 2024-01-05 09:03:07 + 122 s
        QCOMPARE(QString::fromStdString(rig.display.ctime), QString::fromUtf8("9時 05分 09秒"));
        QCOMPARE(QString::fromStdString(rig.display.diftime), QString::fromUtf8("2分 2秒"));
        // With one count the average equals the elapsed time.
        QCOMPARE(QString::fromStdString(rig.display.avetime), QString::fromUtf8("2分 2秒"));
        QCOMPARE(rig.state.endTime, rig.state.startTime + 122);

        // Each further count costs 22 ticks, so the third is at 122 + 44 = 166 seconds, shown as
        // 2分 46秒. 166 / 3 is 55.33, shown as 55秒.
        rig.ticks(21);
        rig.tick(" ");
        rig.ticks(21);
        rig.tick(" ");
        QCOMPARE(rig.display.count, std::string("3"));
        QCOMPARE(QString::fromStdString(rig.display.diftime), QString::fromUtf8("2分 46秒"));
        QCOMPARE(QString::fromStdString(rig.display.avetime), QString::fromUtf8("55秒"));
    }

    void elapsedTimeOfAClockMovedDecadesIsClamped()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        rig.ticks(21);
        // The jump of 3153600000 seconds comes after the lock-out and before the counting tick, so
        // that tick computes a difference too large for int32 and shows the int32 maximum.
        rig.clock.seconds += 100LL * 365 * 86400;
        rig.tick(" ");
        QCOMPARE(QString::fromStdString(rig.display.diftime), QString::fromUtf8("596523時 14分 7秒"));
    }

    void beepOncePerCountOnlyWithSoundOn_data()
    {
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("expectedBeeps");
        QTest::newRow("sound on") << 1 << 2;
        QTest::newRow("sound off") << 0 << 0;
    }
    void beepOncePerCountOnlyWithSoundOn()
    {
        QFETCH(int, sound);
        QFETCH(int, expectedBeeps);
        Rig rig;
        // Overrides the rig's default before the workout starts.
        rig.state.sound1 = sound;
        StartWorkout(rig.state, rig.ports);
        rig.tick(" "); // discarded in the lock-out
        rig.ticks(20);
        // Past the lock-out but not a count key: it must cause no beep, and it leaves the next
        // tick free to count.
        rig.tick("x");
        rig.tick(" ");
        rig.tick(" "); // locked again
        rig.ticks(20);
        rig.tick(" ");
        // Five inputs were typed and two of them counted. The count is the same with sound off, so
        // sound affects nothing but the beeps.
        QCOMPARE(rig.state.count1, 2);
        QCOMPARE(rig.beeper.beeps, expectedBeeps);
    }

    void startDuringAWorkoutChangesNothing()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        rig.ticks(21);
        rig.tick(" ");
        // Brings delay1 to 7, so that an unwanted reset to 0 would be noticed.
        rig.ticks(7);
        // State and display are copied by value here and keep the figures from before the second
        // start.
        const WorkoutState before = rig.state;
        const FakeDisplay shown = rig.display;
        // Without this step a second start would read the same time as the last tick; the gap
        // makes a changed start time stand out.
        rig.clock.seconds += 50;
        StartWorkout(rig.state, rig.ports);
        QCOMPARE(rig.state.count1, before.count1);
        QCOMPARE(rig.state.delay1, before.delay1);
        QCOMPARE(rig.state.startTime, before.startTime);
        QCOMPARE(rig.display.stime, shown.stime);
        QCOMPARE(rig.display.count, shown.count);
        QCOMPARE(rig.display.ctime, shown.ctime);
    }

    void stopAfterCountsKeepsResults()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        for (int i = 0; i < 3; ++i) {
            rig.ticks(21);
            rig.tick(" ");
        }
        // The display at the third count, 3 x 22 = 66 seconds after the start.
        const FakeDisplay atLastCount = rig.display;
        rig.ticks(40); // the stop comes later; the texts measure to the last count
        // Stopping has to write these two texts again from the stored times; leaving the display
        // alone would not pass.
        rig.display.diftime = rig.display.avetime = "overwritten";
        StopWorkout(rig.state, rig.ports);
        QCOMPARE(rig.state.start1, 0);
        QCOMPARE(rig.display.count, std::string("3"));
        QCOMPARE(rig.display.stime, atLastCount.stime);
        QCOMPARE(rig.display.ctime, atLastCount.ctime);
        QCOMPARE(rig.display.diftime, atLastCount.diftime);
        QCOMPARE(rig.display.avetime, atLastCount.avetime);
    }

    void stopWithoutCountsClearsStartAndCount()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        // Goes past the lock-out with an empty box, so the workout is running but has no count.
        rig.ticks(30);
        StopWorkout(rig.state, rig.ports);
        QCOMPARE(rig.state.start1, 0);
        QCOMPARE(rig.display.stime, std::string());
        // The count becomes blank, not "0", so no trace of the workout remains on the display.
        QCOMPARE(rig.display.count, std::string());
    }

    void stopWhileIdleChangesNothing()
    {
        Rig rig;
        rig.display.count = "7";
        rig.display.stime = "kept";
        // A count left in the state while no workout runs: a stop that looked at the count and not
        // at start1 would act on it.
        rig.state.count1 = 7;
        const WorkoutState before = rig.state;
        StopWorkout(rig.state, rig.ports);
        QCOMPARE(rig.state.start1, before.start1);
        QCOMPARE(rig.state.count1, before.count1);
        QCOMPARE(rig.display.count, std::string("7"));
        QCOMPARE(rig.display.stime, std::string("kept"));
    }

    void restartAfterStopBeginsAfresh()
    {
        Rig rig;
        StartWorkout(rig.state, rig.ports);
        rig.ticks(21);
        rig.tick(" ");
        StopWorkout(rig.state, rig.ports);
        StartWorkout(rig.state, rig.ports);
        QCOMPARE(rig.state.count1, 0);
        QCOMPARE(rig.state.delay1, 0);
        QCOMPARE(rig.display.count, std::string("0"));
        QCOMPARE(rig.display.ctime, std::string());
        // Falls into the new workout's own lock-out, so the space is dropped as it is after a
        // first start.
        rig.tick(" ");
        QCOMPARE(rig.state.count1, 0);
    }

    void checkConditionOverAWorkout()
    {
        Rig rig;
        // Holds while idle, and the call also sets formfocus1 to 1, so it is more than a query.
        QVERIFY(CheckCondition(rig.state));
        QCOMPARE(rig.state.formfocus1, 1);

        // Set to 0 before each later call, so that a 1 left by an earlier call cannot pass for a
        // new one.
        rig.state.formfocus1 = 0;
        StartWorkout(rig.state, rig.ports);
        // A running workout still meets the condition as long as nothing has been counted.
        QVERIFY(CheckCondition(rig.state));
        QCOMPARE(rig.state.formfocus1, 1);

        rig.state.formfocus1 = 0;
        rig.ticks(21);
        rig.tick(" ");
        // After the first count the answer turns false, and formfocus1 keeps the 0 written above.
        QVERIFY(!CheckCondition(rig.state));
        QCOMPARE(rig.state.formfocus1, 0);

        StopWorkout(rig.state, rig.ports);
        // Stopping is enough to make the condition hold again; no new start is needed.
        QVERIFY(CheckCondition(rig.state));
        QCOMPARE(rig.state.formfocus1, 1);
    }
};

QTEST_APPLESS_MAIN(WorkoutRulesTest)
#include "test_workout_rules.moc"
