// The window's handlers, driven with real key and mouse events and with ticks
// invoked directly rather than waited for.
#include "control_colors.h"
#include "form_fixture.h"
#include "color_conversion.h"
#include "fake_background.h"
#include "files/fake_files.h"
#include "settings/settings_messages.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>

#include <functional>
#include <QWindow>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// Closes the program's message box once it is open, noting what it said
// and what the window did meanwhile.
struct MessageBoxWatcher {
    // What the box found by the last poll() said, kept after the box is gone so that a test can
    // compare it.
    QString text, caption;
    // Stays 0 when no box was found, which is how a test checks that a close went through unasked.
    int boxesSeen = 0;
    // Runs while the box is still open and its modal loop is still on the stack. Optional; an
    // empty function is skipped.
    std::function<void()> whileOpen;

    // Has to come before the call that opens the box. That call does not return until the box is
    // closed, so the zero timer set here fires inside the box's own event loop, where nothing
    // after the call could run yet.
    void arm()
    {
        QTimer::singleShot(0, [this] { poll(); });
    }
    // Handles one box for each arm(): once a box has been found no further timer is set, so a
    // second box would stay open.
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, [this] { poll(); });
            return;
        }
        ++boxesSeen;
        text = box->text();
        caption = box->windowTitle();
        if (whileOpen)
            whileOpen();
        // Pressing OK ends the box's event loop, and the call that opened the box then returns to
        // the test. Everything worth noting is read before this.
        box->button(QMessageBox::Ok)->click();
    }
};

// The close button, or the close box (the window system's close request).
void RequestClose(FormFixture& f, bool byCloseButton)
{
    if (byCloseButton) {
        f.click("btn_close");
    } else {
        // Sent to the native window, not the widget, so it takes the path of a request from the
        // window system. windowHandle() is null until the widget has a native window, so the form
        // is shown before this is used.
        QCloseEvent request;
        QApplication::sendEvent(f.form()->windowHandle(), &request);
    }
}

QColor Back(const FormFixture& f, const char* name) { return BackColor(f.control(name)); }
QColor Fore(const FormFixture& f, const char* name) { return ForeColor(f.control(name)); }

} // namespace

// A new form per data row keeps the tests independent. A typed space is judged at the next tick,
// and during a workout it can count from the 22nd tick after the start or after the last count.
// Hence the recurring ticks(21), typeSpace(), tick(), which makes exactly one count.
class MainFormBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    // What the settings file had wrong, or a save that failed, stays in the
    // notice line only while it is so: a save that puts settings in force,
    // here or in another program, takes it away at the next tick.
    void theSettingsNoticeGoesWithASave_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("elsewhere"); // saved by another program, seen at the next look
        QTest::newRow("a wrong weight, saved here") << "weight_kg=heavy\n" << false;
        // The save below names one key, yet the notice about all three has to go.
        QTest::newRow("many wrong keys, saved here") << "weight_kg=x\ndaily_goal=x\nstairs_steps=x\n" << false;
        QTest::newRow("a wrong weight, mended elsewhere") << "weight_kg=heavy\n" << true;
    }
    void theSettingsNoticeGoesWithASave()
    {
        QFETCH(QString, file);
        QFETCH(bool, elsewhere);
        const std::string path = "/home/me/.config/trelvo-counter/settings.ini";
        testing::MemoryFiles files;
        files.Put(path, file.toStdString());
        SettingsStore store(files, path, "\n");
        QueuedWork work;
        SettingsInForce settings(&store, work);
        // Work given to QueuedWork waits for RunAll(), so the test decides when the load is
        // carried out: after the window exists and its own timer is stopped. The tick that follows
        // is then the one that brings the notice.
        settings.BeginLoad();
        FormFixture f(nullptr, &settings);
        f.timer()->stop(); // its ticks are the test's, below
        work.RunAll();
        f.tick();
        // isVisibleTo() asks whether the label would show if the form did, so this test can leave
        // the window unshown. isVisible() would be false for an unshown form whatever the label's
        // state.
        QVERIFY(f.control("label_log")->isVisibleTo(f.form()));
        QVERIFY(f.text("label_log").contains(QStringLiteral("既定の値を使います")));
        if (elsewhere) {
            files.Put(path, "weight_kg=60\n");
            // The interval passes in real time, not on the fake clock, so ticking faster would not
            // make a look due.
            QTest::qWait(int(SettingsInForce::kLookInterval.count()) + 50); // a look is due
            f.tick();
            work.RunAll();
        } else {
            Settings mine = settings.Current();
            mine.dailyGoal = 40;
            // The key named as changed is the daily goal, not the weight the notice was about. The
            // notice still goes, since it tells of the settings in force and not of one key.
            settings.Save(mine, { SettingKey::DailyGoal });
        }
        // After a save made here, nothing queued has been run yet, so the notice has to go on the
        // Save() call alone. The RunAll() and tick further down check that finishing the queued
        // work does not bring it back.
        f.tick();
        QCOMPARE(f.text("label_log"), QString());
        QVERIFY(!f.control("label_log")->isVisibleTo(f.form()));
        work.RunAll();
        f.tick();
        QVERIFY(!f.control("label_log")->isVisibleTo(f.form()));
    }

    // The longest notices the settings give fit the notice line in the
    // window's own font, its glyphs not narrowed.
    void aLongSettingsNoticeIsNotSqueezed_data()
    {
        QTest::addColumn<QString>("notice");
        const std::string file = "/home/me/.config/trelvo-counter/settings.ini";
        QTest::newRow("two captions") << QString::fromStdString(
            IgnoredSettingsText(file, { SettingKey::MinIntervalSeconds, SettingKey::StairsStepHeightCm }));
        // The braces hold two iterators, not two keys: the list is built from the whole of
        // kSettingKeys, so a key added there is measured here as well.
        QTest::newRow("every key") << QString::fromStdString(
            IgnoredSettingsText(file, { std::begin(kSettingKeys), std::end(kSettingKeys) }));
        QTest::newRow("no rights to read") << QString::fromStdString(
            SettingsReadFailureText(file, FileOutcome { FileFault::AccessDenied, 13 }));
        QTest::newRow("read again, every key") << QString::fromStdString(
            IgnoredOnRereadText(file, { std::begin(kSettingKeys), std::end(kSettingKeys) }));
        QTest::newRow("read again, two captions") << QString::fromStdString(
            IgnoredOnRereadText(file, { SettingKey::MinIntervalSeconds, SettingKey::StairsStepHeightCm }));
    }
    void aLongSettingsNoticeIsNotSqueezed()
    {
        // The notice is measured against the label and not set on it, so the result does not
        // depend on how the label fits its text.
        QFETCH(QString, notice);
        QueuedWork work;
        testing::MemoryFiles files;
        SettingsStore store(files, "/s/settings.ini", "\n");
        SettingsInForce settings(&store, work);
        FormFixture f(nullptr, &settings);
        f.timer()->stop();
        QVERIFY(f.showActive());
        // What fits at the font's own width is never narrowed to fit.
        auto* line = f.control<QLabel>("label_log");
        QFont font = line->font();
        // The label's font may carry a stretch that narrows its glyphs. Measured with that, a
        // notice that is too long could pass, so the stretch is taken off the copy first.
        font.setStretch(QFont::Unstretched);
        const int needed = QFontMetrics(font).horizontalAdvance(notice);
        QVERIFY2(needed <= line->contentsRect().width(),
            qPrintable(QStringLiteral("%1: %2 > %3").arg(notice).arg(needed).arg(line->contentsRect().width())));
    }
    // The fake clock starts at 9:03:07 and moves one second a tick, so the times below can be
    // worked out by counting ticks: the 22nd tick falls on 9:03:29.
    void workoutWithTheSpaceBar()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        f.click("btn_start");
        QCOMPARE(f.state.running, true);
        QCOMPARE(f.text("textBox_count"), QStringLiteral("0"));
        QCOMPARE(f.text("label_stime"), QStringLiteral("9時 03分 07秒"));
        QCOMPARE(f.text("btn_start"), QStringLiteral("開始")); // unchanged until the next tick

        // A space is typed before each of the 21 ticks, and the tick empties the box although the
        // lock-out is still on. An early space is dropped, not saved up for when the lock-out
        // ends.
        for (int i = 1; i <= 21; ++i) {
            f.typeSpace();
            f.tick();
            QCOMPARE(f.input()->text(), QString());
        }
        QCOMPARE(f.text("textBox_count"), QStringLiteral("0"));
        f.typeSpace();
        f.tick(); // the 22nd
        QCOMPARE(f.text("textBox_count"), QStringLiteral("1"));
        QCOMPARE(f.text("label_ctime"), QStringLiteral("9時 03分 29秒"));
        // One count after 22 seconds: 22 elapsed, and 22 / 1 for the average.
        QCOMPARE(f.text("label_diftime"), QStringLiteral("22秒"));
        QCOMPARE(f.text("label_avetime"), QStringLiteral("22秒"));
        QCOMPARE(f.text("label_date"), QStringLiteral("2024/1/5  9:03 :29"));
        QCOMPARE(f.beeper.beeps, 1);

        // An ideographic space counts too; text around a space does not.
        f.ticks(21);
        // Typed once the lock-out is over, so it is the letter beside the space that keeps this
        // from counting, not the time. The tick clears it, and the next space starts from an empty
        // box.
        QTest::keyClicks(f.input(), QStringLiteral("a "));
        f.tick();
        QCOMPARE(f.text("textBox_count"), QStringLiteral("1"));
        // This character has no key code of its own in Qt, so the event carries it as text under
        // Key_unknown.
        QTest::sendKeyEvent(QTest::Click, f.input(), Qt::Key_unknown, QString(QChar(0x3000)), Qt::NoModifier);
        f.tick();
        QCOMPARE(f.text("textBox_count"), QStringLiteral("2"));

        f.click("btn_stop");
        QCOMPARE(f.state.running, false);
        QCOMPARE(f.text("textBox_count"), QStringLiteral("2"));
        // The first count took 22 ticks and the second 23, one of them spent on the refused text:
        // 45 seconds. No tick lies between the last count and the stop.
        QCOMPARE(f.text("label_diftime"), QStringLiteral("45秒"));
        QCOMPARE(f.text("btn_start"), QStringLiteral("開始"));

        f.click("btn_start"); // a new workout starts afresh
        QCOMPARE(f.text("textBox_count"), QStringLiteral("0"));
        QCOMPARE(f.text("label_ctime"), QString());
        QCOMPARE(f.text("label_diftime"), QString());
        QCOMPARE(f.text("label_avetime"), QString());
    }

    void startButtonBlinksAndStopResetsIt_data()
    {
        // Added to two ticks the test has already made. One more is the third, which shows Fight!;
        // two more end on the fourth, which is empty.
        QTest::addColumn<int>("ticksBeforeStop");
        QTest::newRow("stopped showing Fight!") << 1;
        QTest::newRow("stopped showing the empty phase") << 2;
    }
    void startButtonBlinksAndStopResetsIt()
    {
        QFETCH(int, ticksBeforeStop);
        FormFixture f;
        f.click("btn_start");
        f.tick();
        QCOMPARE(f.text("btn_start"), QStringLiteral("Fight!"));
        QCOMPARE(Back(f, "btn_start"), ToQColor(forms::Color::LightYellow));
        QCOMPARE(Fore(f, "btn_start"), ToQColor(forms::Color::Orange));
        f.tick();
        QCOMPARE(f.text("btn_start"), QString());
        QCOMPARE(Back(f, "btn_start"), ToQColor(forms::Color::White));
        QCOMPARE(Fore(f, "btn_start"), ToQColor(forms::Color::Orange)); // the empty phase keeps the fore colour

        f.ticks(ticksBeforeStop);
        f.click("btn_stop");
        QCOMPARE(f.text("btn_start"), QStringLiteral("開始"));
        QCOMPARE(Back(f, "btn_start"), ToQColor(forms::Color::White));
        QCOMPARE(Fore(f, "btn_start"), ToQColor(forms::Color::Black));
        f.ticks(3); // between workouts the tick leaves the button alone
        QCOMPARE(f.text("btn_start"), QStringLiteral("開始"));

        // The blink goes on from the phase it had.
        const int phase = f.mainForm->OwnState().startLit;
        f.click("btn_start");
        f.tick();
        QCOMPARE(f.text("btn_start"), phase == 0 ? QStringLiteral("Fight!") : QString());
    }

    void stopWhenIdleOnlyResetsTheStartButton()
    {
        FormFixture f;
        f.click("btn_stop");
        QCOMPARE(f.text("btn_start"), QStringLiteral("開始"));
        QCOMPARE(f.state.running, false);
        // Empty, not "0": the zero is put there by a start, and a stop on an idle window must not
        // write one.
        QCOMPARE(f.text("textBox_count"), QString());
    }

    void closeRefusedWhileCountsExist_data()
    {
        QTest::addColumn<bool>("byCloseButton");
        QTest::newRow("close box") << false;
        QTest::newRow("close button") << true;
    }
    void closeRefusedWhileCountsExist()
    {
        QFETCH(bool, byCloseButton);
        FormFixture f;
        QVERIFY(f.showActive());
        f.click("btn_start");
        f.ticks(21);
        f.typeSpace();
        f.tick();
        QCOMPARE(f.state.count, 1);

        auto* timer = f.control<QTimer>("timer1");
        // The message box runs its own event loop, in which the form's timer can still fire. At 1
        // ms a few ticks come within moments, enough to show that an open box does not hold up the
        // ticking.
        timer->setInterval(1); // real ticks, quickly, while the box is open
        const int delayBefore = f.state.ticksSinceCount;
        MessageBoxWatcher watcher;
        int secondCloses = 0;
        watcher.whileOpen = [&] {
            QTRY_VERIFY(f.state.ticksSinceCount > delayBefore + 2);
            // While this is set, losing the keyboard to the program's own box does not count as
            // losing it to another window, so the warning stays off.
            QCOMPARE(f.mainForm->OwnState().ownFocusMove, true);
            // A further request while the box is open opens no second box.
            QCloseEvent again;
            // sendEvent() returns at once only if no box opens. A second box would block here,
            // since the watcher has already dealt with the one it was armed for. An event left
            // unaccepted is a refused close.
            QApplication::sendEvent(f.form(), &again);
            secondCloses += again.isAccepted() ? 0 : 1;
        };
        watcher.arm();
        RequestClose(f, byCloseButton);
        // Back to the slow rate, so that real ticks do not crowd in on the checks below.
        timer->setInterval(300);

        QCOMPARE(watcher.boxesSeen, 1);
        QCOMPARE(secondCloses, 1);
        QCOMPARE(watcher.text, QString::fromStdString(MainForm::kClosingGuardText));
        QCOMPARE(watcher.caption, QString::fromStdString(MainForm::kClosingGuardCaption));
        QVERIFY(f.form()->isVisible());
        QCOMPARE(f.state.running, true);
        QCOMPARE(f.state.count, 1);
        QCOMPARE(f.mainForm->OwnState().ownFocusMove, false);
        QCOMPARE(f.mainForm->OwnState().focusWarningOn, false); // our own box raised no warning
        QCOMPARE(f.form()->focusWidget(), f.input());

        f.click("btn_stop");
        QVERIFY(f.form()->close());
        // A close that goes through leaves ownFocusMove set, while a refused one clears it again,
        // as checked above.
        QCOMPARE(f.mainForm->OwnState().ownFocusMove, true);
    }

    void sessionRequests_data()
    {
        // Without interaction the request gets no answer at all, counts or not. With it, a form
        // without counts just releases, and one with counts asks first, then cancels and releases.
        QTest::addColumn<bool>("interaction"); // only a save that may end the session allows it
        QTest::addColumn<bool>("counts");
        QTest::addColumn<int>("boxes");
        QTest::newRow("checkpoint save, counts") << false << true << 0;
        QTest::newRow("checkpoint save, no workout") << false << false << 0;
        QTest::newRow("log-out, no workout, cancelled elsewhere") << true << false << 0;
        QTest::newRow("log-out, counts") << true << true << 1;
    }
    void sessionRequests()
    {
        QFETCH(bool, interaction);
        QFETCH(bool, counts);
        QFETCH(int, boxes);
        // Writes the answers down in the order they come, so the comparison below catches a
        // release given before the cancel as well as a missing one.
        struct FakeRequest final : SessionRequest {
            bool interaction = false;
            QStringList answers;
            bool AllowsInteraction() override { return interaction; }
            void Cancel() override { answers << QStringLiteral("cancel"); }
            void Release() override { answers << QStringLiteral("release"); }
        } request;
        request.interaction = interaction;

        FormFixture f;
        QVERIFY(f.showActive());
        if (counts) {
            f.click("btn_start");
            f.ticks(21);
            f.typeSpace();
            f.tick();
            QCOMPARE(f.state.count, 1);
        }
        MessageBoxWatcher watcher;
        watcher.arm();
        f.form()->AnswerSessionRequest(request);

        QCOMPARE(watcher.boxesSeen, boxes);
        if (boxes)
            QCOMPARE(watcher.text, QString::fromStdString(MainForm::kClosingGuardText));
        const QStringList expected = !interaction ? QStringList()
            : boxes ? QStringList { QStringLiteral("cancel"), QStringLiteral("release") }
                    : QStringList { QStringLiteral("release") };
        QCOMPARE(request.answers, expected);
        QVERIFY(f.form()->isVisible());
        QCOMPARE(f.state.count, counts ? 1 : 0);

        // The program runs on, and so does the focus-loss warning.
        QCOMPARE(f.mainForm->OwnState().ownFocusMove, false);
        // Reading the flag is not enough: a second window really takes the keyboard, and the
        // warning has to come on. A flag left set by the request would keep it off for the rest of
        // the run.
        QWindow other;
        other.resize(50, 50);
        other.show();
        other.requestActivate();
        QTRY_COMPARE(f.mainForm->OwnState().focusWarningOn, true);
    }

    void sessionEndRefusedWhileCountsExist()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        MessageBoxWatcher watcher;
        // The watcher is not armed yet, so a box opened here would block the test. Returning true
        // shows that none was.
        QVERIFY(f.form()->SessionMayEnd()); // before any workout

        f.click("btn_start");
        f.ticks(21);
        f.typeSpace();
        f.tick();
        watcher.arm();
        QVERIFY(!f.form()->SessionMayEnd());
        QCOMPARE(watcher.boxesSeen, 1);
        QCOMPARE(watcher.text, QString::fromStdString(MainForm::kClosingGuardText));
        QCOMPARE(f.state.running, true);

        f.click("btn_stop");
        // The watcher is not armed again after its one box, so this too has to answer without
        // asking.
        QVERIFY(f.form()->SessionMayEnd());
        QCOMPARE(watcher.boxesSeen, 1);
    }

    void closeAllowedWithoutCounts_data()
    {
        QTest::addColumn<bool>("startWorkout");
        QTest::addColumn<bool>("byCloseButton");
        QTest::newRow("idle, close box") << false << false;
        QTest::newRow("idle, close button") << false << true;
        QTest::newRow("no counts yet, close box") << true << false;
        QTest::newRow("no counts yet, close button") << true << true;
    }
    void closeAllowedWithoutCounts()
    {
        QFETCH(bool, startWorkout);
        QFETCH(bool, byCloseButton);
        FormFixture f;
        QVERIFY(f.showActive());
        if (startWorkout) {
            f.click("btn_start");
            // Thirty ticks are well past the lock-out, but no space is typed: the workout runs
            // with a count of zero, and that alone does not hold the window open.
            f.ticks(30);
        }
        MessageBoxWatcher watcher;
        watcher.arm();
        RequestClose(f, byCloseButton);
        QTRY_VERIFY(!f.form()->isVisible());
        QCOMPARE(watcher.boxesSeen, 0);
        QCOMPARE(f.mainForm->OwnState().ownFocusMove, true);
    }

    void soundOptions()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        const auto countOnce = [&] {
            // Start is pressed for the first count only. Pressing it again would begin a new
            // workout and put the count back to zero, and the count of 2 expected below would not
            // be reached.
            if (!f.state.running)
                f.click("btn_start");
            f.ticks(21);
            f.typeSpace();
            f.tick();
        };
        countOnce();
        QCOMPARE(f.beeper.beeps, 1);

        f.click("radioButton_soundoff");
        QCOMPARE(f.state.soundOn, false);
        QVERIFY(f.control<QRadioButton>("radioButton_soundoff")->isChecked());
        QVERIFY(!f.control<QRadioButton>("radioButton_soundon")->isChecked());
        // Looked at after the click: being chosen must not make the button a stop for the Tab key,
        // or the keyboard could leave the input box.
        QVERIFY(!(f.control("radioButton_soundoff")->focusPolicy() & Qt::TabFocus));
        countOnce();
        QCOMPARE(f.state.count, 2);
        // The count went to 2 and the beeps stayed at 1: switching the sound off silences a count
        // without preventing it.
        QCOMPARE(f.beeper.beeps, 1);

        f.click("radioButton_soundon");
        QCOMPARE(f.state.soundOn, true);
        QVERIFY(!f.control<QRadioButton>("radioButton_soundoff")->isChecked());
        QVERIFY(!(f.control("radioButton_soundon")->focusPolicy() & Qt::TabFocus));
        countOnce();
        QCOMPARE(f.beeper.beeps, 2);
    }

    void focusReturnsToTheInputAfterEveryClick_data()
    {
        QTest::addColumn<QString>("control");
        // The last two are not buttons. A click on a plain display control must not keep the
        // keyboard either.
        for (const char* name : { "btn_start", "btn_stop", "radioButton_soundoff", "radioButton_soundon",
                 "textBox_count", "label_date" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void focusReturnsToTheInputAfterEveryClick()
    {
        QFETCH(QString, control);
        FormFixture f;
        QVERIFY(f.showActive());
        QTest::mouseClick(f.control(control.toLatin1().constData()), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), f.input());
        // White means the warning colour is not showing, so the click was not taken for a move to
        // another window.
        QCOMPARE(BackColor(f.input()), ToQColor(forms::Color::White));
        // Tab cannot take it away either.
        QTest::keyClick(f.input(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), f.input());
    }

    // A person holds the button down for a moment: everything the press
    // sets off, queued work included, runs before the release arrives.
    void aHeldClickWorks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<std::function<bool(const FormFixture&)>>("done");
        const auto started = [](const FormFixture& f) { return f.state.running; };
        const auto stopped = [](const FormFixture& f) { return !f.state.running && f.text("btn_start") == "開始"; };
        const auto closed = [](const FormFixture& f) { return !f.form()->isVisible(); };
        const auto soundOff = [](const FormFixture& f) { return !f.state.soundOn; };
        const auto soundOn = [](const FormFixture& f) { return f.state.soundOn; };
        // The wrapping gives the value exactly the column's type. Qt Test compares the types when
        // a row is filled in, and a bare lambda has a type of its own.
        QTest::newRow("start") << QStringLiteral("btn_start") << std::function(started);
        QTest::newRow("stop") << QStringLiteral("btn_stop") << std::function(stopped);
        QTest::newRow("close") << QStringLiteral("btn_close") << std::function(closed);
        QTest::newRow("sound off") << QStringLiteral("radioButton_soundoff") << std::function(soundOff);
        QTest::newRow("sound on") << QStringLiteral("radioButton_soundon") << std::function(soundOn);
    }
    void aHeldClickWorks()
    {
        QFETCH(QString, control);
        QFETCH(std::function<bool(const FormFixture&)>, done);
        FormFixture f;
        QVERIFY(f.showActive());
        QWidget* target = f.control(control.toLatin1().constData());
        // A new form is idle with its sound on, so for stop and sound on the final check would
        // already hold before the click. The opposite state is set up first.
        if (control == QLatin1String("btn_stop"))
            f.click("btn_start");
        if (control == QLatin1String("radioButton_soundon"))
            f.click("radioButton_soundoff");
        const QPoint centre = target->rect().center();

        QTest::mouseMove(target, centre);
        QTest::mousePress(target, Qt::LeftButton, {}, centre);
        // QTest::mouseClick() would send the release straight after the press. Emptying the event
        // queue in between lets whatever the press has posted, a move of focus for instance, run
        // while the button is still down.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.input()); // the press took nothing away
        // The delay of 120 ms is waited out before the release is sent, which makes the press a
        // held one.
        QTest::mouseRelease(target, Qt::LeftButton, {}, centre, 120);

        QVERIFY(done(f));
        // After the close row the form is hidden and has no focus to check.
        if (f.form()->isVisible()) {
            QCOMPARE(QApplication::focusWidget(), f.input());
            QCOMPARE(f.mainForm->OwnState().focusWarningOn, false);
        }
    }

    // Pressed, then dragged off before the release: nothing happens.
    void aClickReleasedOutsideDoesNothing()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        QWidget* start = f.control("btn_start");
        QTest::mousePress(start, Qt::LeftButton, {}, start->rect().center());
        QCoreApplication::processEvents();
        // The events still go to the button, as they do while it holds the mouse, but at a point
        // 40 pixels beyond its corner. Qt counts a click only if the release falls inside the
        // button.
        QTest::mouseMove(start, start->rect().bottomRight() + QPoint(40, 40));
        QTest::mouseRelease(start, Qt::LeftButton, {}, start->rect().bottomRight() + QPoint(40, 40));
        QCOMPARE(f.state.running, false);
        QCOMPARE(QApplication::focusWidget(), f.input());
    }

    // Nothing in the window offers a menu that could take the keys meant for
    // counting.
    void noContextMenus()
    {
        FormFixture f;
        // The condition binds line edits alone, because QLineEdit brings an editing menu by
        // default. Other controls pass with whatever policy they have.
        for (QWidget* control : f.form()->findChildren<QWidget*>())
            QVERIFY2(control->contextMenuPolicy() == Qt::NoContextMenu || !qobject_cast<QLineEdit*>(control),
                qPrintable(control->objectName()));
    }

    void warningBlinksWhileAnotherWindowIsActive()
    {
        FormFixture f;
        // The blink's phases are counted from the ticks given here: a real
        // tick during the waits for activation would flip one unseen.
        f.timer()->stop();
        QVERIFY(f.showActive());
        f.tick();
        QCOMPARE(BackColor(f.input()), ToQColor(forms::Color::White));

        QWindow other; // another program's window, as far as the form can tell
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QTRY_COMPARE(f.mainForm->OwnState().focusWarningOn, true);
        // No tick has been given since the other window took the keyboard, so the colour comes
        // from the change of focus itself.
        QCOMPARE(BackColor(f.input()), ToQColor(forms::Color::Pink)); // at once

        // Read rather than assumed, since the blink keeps its phase from one warning to the next.
        // With 1 here the ticks show pink, yellow, pink, yellow; with 0 the other way round.
        const int phase = f.mainForm->OwnState().warningLit;
        for (int i = 0; i < 4; ++i) {
            f.tick();
            const bool shown = (phase + i) % 2 == 1;
            QCOMPARE(BackColor(f.input()), shown ? ToQColor(forms::Color::Pink) : ToQColor(forms::Color::Yellow));
            // In the unlit phase the label's text and background have the same colour, so the
            // label vanishes without being hidden.
            QCOMPARE(Back(f, "label8"), shown ? ToQColor(forms::Color::Yellow) : ToQColor(forms::SystemColors::GradientActiveCaption));
            QCOMPARE(Fore(f, "label8"), shown ? ToQColor(forms::Color::Red) : ToQColor(forms::SystemColors::GradientActiveCaption));
        }

        other.hide();
        f.form()->activateWindow();
        QTRY_COMPARE(f.mainForm->OwnState().focusWarningOn, false);
        QCOMPARE(BackColor(f.input()), ToQColor(forms::Color::White));
        QCOMPARE(Back(f, "label8"), ToQColor(forms::SystemColors::GradientActiveCaption));
        QCOMPARE(Fore(f, "label8"), ToQColor(forms::SystemColors::GradientActiveCaption));
        // Once the keyboard is back a tick must neither colour the box nor move the phase on.
        const int phaseAfter = f.mainForm->OwnState().warningLit;
        f.tick();
        QCOMPARE(BackColor(f.input()), ToQColor(forms::Color::White));
        QCOMPARE(f.mainForm->OwnState().warningLit, phaseAfter);
    }

    // A key held down: the keyboard repeats it as fast as the desktop's
    // repeat rate says, with a short repeat delay several times within one
    // tick. One press is one count. (On X11 the repeats that Qt does not flag
    // are kept out before Qt: test_repeated_key_filter.)
    void aHeldKeyCountsOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("repeatsPerTick");
        QTest::addColumn<int>("ticksHeld");
        // Kept as an int because the column is one: Qt Test does not take the enum value in its
        // place.
        const int space = Qt::Key_Space;
        const QString ideographic(QChar(0x3000));
        QTest::newRow("space, short repeat delay") << space << QStringLiteral(" ") << 6 << 2;
        // Thirty ticks outlast the 22 that a further count needs, so a repeat that slipped through
        // would show up as a second count. The rows with two ticks cover many repeats before the
        // first tick.
        QTest::newRow("space held through the next lock-out") << space << QStringLiteral(" ") << 3 << 30;
        QTest::newRow("ideographic space, short repeat delay") << int(Qt::Key_unknown) << ideographic << 6 << 2;
        QTest::newRow("ideographic space held through the next lock-out")
            << int(Qt::Key_unknown) << ideographic << 3 << 30;
    }
    void aHeldKeyCountsOnce()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, repeatsPerTick);
        QFETCH(int, ticksHeld);
        FormFixture f;
        QVERIFY(f.showActive());
        f.click("btn_start");
        f.ticks(21); // the lock-out is over: the next press counts
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            // Built by hand because QTest's key functions have no argument for the auto-repeat
            // flag, and the flag is what tells a repeat from a new press.
            QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
            QApplication::sendEvent(f.input(), &event);
        };

        send(QEvent::KeyPress, false);
        for (int tick = 0; tick < ticksHeld; ++tick) {
            for (int i = 0; i < repeatsPerTick; ++i) {
                send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
            // The first tick has to find one space, not seven: a run of spaces is not a count, so
            // repeats reaching the box would lose the press altogether. Later the box stays empty
            // although the key is still down.
            QCOMPARE(f.input()->text(), tick == 0 ? text : QString());
            f.tick();
            QCOMPARE(f.state.count, 1);
        }
        send(QEvent::KeyRelease, false);
        // Long enough for the lock-out to end again. Nothing left from the held key may count now,
        // and the press that follows is free to.
        f.ticks(25);
        QCOMPARE(f.state.count, 1);
        QCOMPARE(f.beeper.beeps, 1);

        send(QEvent::KeyPress, false); // the next press counts as usual
        send(QEvent::KeyRelease, false);
        f.tick();
        QCOMPARE(f.state.count, 2);
    }

    void anyInputIsDiscardedAtTheNextTick_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("counts");
        // Five spaces are not a count: the box has to hold exactly one space when the tick looks.
        QTest::newRow("auto-repeated space") << QStringLiteral("     ") << 0;
        QTest::newRow("long paste") << QString(5000, QLatin1Char('x')) << 0;
        QTest::newRow("pasted space") << QStringLiteral(" ") << 1;
        QTest::newRow("control characters") << QStringLiteral("\t\r\n\x01") << 0;
        // Half of a two-unit character, which is not valid text on its own. It must be cleared
        // like anything else.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 0;
    }
    void anyInputIsDiscardedAtTheNextTick()
    {
        QFETCH(QString, typed);
        QFETCH(int, counts);
        FormFixture f;
        QVERIFY(f.showActive());
        f.click("btn_start");
        f.ticks(21);
        // insert() sends no key event, so this text gets past whatever is done about keys and
        // reaches the tick as it stands.
        f.input()->insert(typed); // as a paste or an input-method commit arrives
        // The box takes 16 characters at most, so a paste of 5000 leaves the tick little to read
        // and clear.
        QVERIFY(f.input()->text().size() <= 16);
        f.tick();
        QCOMPARE(f.input()->text(), QString());
        QCOMPARE(f.state.count, counts);
        // A second tick shows that nothing was held back: a text that did not count at the first
        // must not count late, and the pasted space must not count twice.
        f.tick();
        QCOMPARE(f.state.count, counts);
    }
};

QTEST_MAIN(MainFormBehaviourTest)
#include "test_main_form_behaviour.moc"
