// The window and its workout log: a stop is announced once its row is on
// disk; a log that fails or hangs is shown and heard while counting goes on;
// rows left unsaved at exit are named. The log's files are in memory.
#include "files/fake_files.h"
#include "form_fixture.h"
#include "counting/texts.h"

#include <vector>

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QMessageBox>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// The window and a log over files in memory.
struct LoggedForm {
    MemoryFiles files;
    LogLocation at = MemoryLocation();
    WorkoutLog log { files, at };
    SettingsInForce settings;
    FormFixture f { &log, &settings };

    QString heard() const { return f.input()->accessibleDescription(); }
    QLabel* notice() const { return f.control<QLabel>("label_log"); }

    // A workout of `counts` counts by the space bar; the stop pressed.
    void workout(int counts)
    {
        f.click("btn_start");
        for (int i = 0; i < counts; ++i) {
            f.ticks(21);
            f.typeSpace();
            f.tick();
        }
        QCOMPARE(f.state.count, counts);
        f.click("btn_stop");
    }

    // One count of the running workout: the lock-out waited out, a space.
    void count()
    {
        const int before = f.state.count;
        f.ticks(21);
        f.typeSpace();
        f.tick();
        QCOMPARE(f.state.count, before + 1);
    }

    // Ticks until `done` holds, as the running window would; false after
    // the deadline.
    bool tickUntil(const std::function<bool()>& done)
    {
        return QTest::qWaitFor([&] {
            f.tick();
            return done();
        }, 10000);
    }
};

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The record window the counter opened, once it shows.
QWidget* ShownRecord()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QStringLiteral("トレルヴォ 記録"))
            return top;
    return nullptr;
}

// A key event as the platform delivers it, `repeat` for a held key's auto-repeat.
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, const QString& text, bool repeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    QApplication::sendEvent(to, &event);
}

// The value a screen reader reads under the record window's `caption`.
QString RecordValue(QWidget* record, const char* caption)
{
    for (QLabel* label : record->findChildren<QLabel*>())
        if (label->accessibleName() == QString::fromUtf8(caption))
            return label->text();
    return "(none)";
}

} // namespace

class LogInTheWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The row holds what the window showed when the workout stopped.
    void theRowIsWhatTheWindowShowed()
    {
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.files.HangOn(w.at.logFile);
        w.workout(3);
        const QString shown = w.f.text("label_stime") + "|" + w.f.text("label_ctime") + "|" + w.f.text("textBox_count");
        // Not heard until the row is on disk.
        w.f.ticks(3);
        QVERIFY(!w.heard().startsWith("停止しました"));
        w.files.Release();
        QVERIFY(w.tickUntil([&] { return w.heard().startsWith("停止しました"); }));
        QCOMPARE(w.heard(), QStringLiteral("停止しました。3回、かかった時間 ") + w.f.text("label_diftime") + "、平均 "
                + w.f.text("label_avetime"));
        const std::vector<WorkoutRecord> rows = ReadLogRows(w.files.Content(w.at.logFile));
        QCOMPARE(int(rows.size()), 1);
        const WorkoutRecord& row = rows[0];
        QCOMPARE(QStringLiteral("%1時 %2分 %3秒|%4時 %5分 %6秒|%7")
                     .arg(row.startHour)
                     .arg(row.startMinute, 2, 10, QChar('0'))
                     .arg(row.startSecond, 2, 10, QChar('0'))
                     .arg(row.lastHour)
                     .arg(row.lastMinute, 2, 10, QChar('0'))
                     .arg(row.lastSecond, 2, 10, QChar('0'))
                     .arg(row.count),
            shown);
        QCOMPARE(Q(DurationText(row.elapsedSeconds)), w.f.text("label_diftime"));
        QVERIFY(row.stopped);
        QVERIFY(!w.files.Exists(w.at.journal));
        QVERIFY(w.notice()->isHidden());
    }

    // The count that reached the goal taken back: the notice goes, and the
    // goal is told and beeped again at the count that reaches it once more.
    void aGoalCountTakenBackIsReachedAgain()
    {
        LoggedForm w;
        Settings settings;
        settings.dailyGoal = 2;
        w.settings.Use(settings);
        QVERIFY(w.f.showActive());
        w.f.tick(); // the log begins: today has no rows
        QVERIFY(w.log.Settle(std::chrono::seconds(10)));
        w.f.click("btn_start");
        w.count();
        w.count();
        QCOMPARE(w.heard(), QStringLiteral("2回。今日の目標 2回を達成しました"));
        QVERIFY(w.notice()->isVisible());
        QTest::keyPress(w.f.input(), Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(60); // held
        QTest::keyRelease(w.f.input(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(w.heard(), QStringLiteral("取り消しました。1回"));
        QVERIFY(w.notice()->isHidden());
        w.count();
        QCOMPARE(w.heard(), QStringLiteral("2回。今日の目標 2回を達成しました"));
        QVERIFY(w.notice()->isVisible());
        QCOMPARE(w.f.beeper.GoalBeeps(), 2);
        w.f.click("btn_stop");
    }

    // With a daily goal: the count that brings today's total (today's rows
    // in the log and the running workout) to it beeps the goal's own beep,
    // is said with the goal, and the notice line shows it until the stop;
    // once a day, and again on the next day. The rows carry their effort.
    void theDailyGoalIsReachedOnceADay()
    {
        LoggedForm w;
        Settings settings;
        settings.dailyGoal = 3;
        settings.weightKg = 60;
        w.settings.Use(settings);
        // Today (the fake clock's 2024-01-05) has one repetition already.
        w.files.Put(w.at.logFile, "\xEF\xBB\xBF" + std::string(kLogHeader) + "\r\n"
                + "2024-01-05,07:00:00,07:00:07,1,7,7.0,+00:00,1,,\r\n");
        QVERIFY(w.f.showActive());
        w.f.tick(); // the log begins, and reads today's rows on its thread
        QVERIFY(w.log.Settle(std::chrono::seconds(10)));
        w.f.click("btn_start");
        w.count();
        QCOMPARE(w.heard(), QStringLiteral("1回"));
        QVERIFY(w.notice()->isHidden());
        w.count();
        QCOMPARE(w.heard(), QStringLiteral("2回。今日の目標 3回を達成しました"));
        QVERIFY(w.notice()->isVisible());
        QCOMPARE(w.notice()->text(), QStringLiteral("今日の目標 3回を達成しました"));
        QCOMPARE(w.notice()->accessibleName(), QStringLiteral("今日の目標"));
        w.count();
        QCOMPARE(w.heard(), QStringLiteral("3回"));
        QVERIFY(w.notice()->isVisible()); // seen until the workout stops
        QVERIFY((w.f.beeper.kinds == std::vector<BeepKind> { BeepKind::Count, BeepKind::GoalReached, BeepKind::Count }));
        w.f.click("btn_stop");
        QVERIFY(w.notice()->isHidden());
        QVERIFY(w.tickUntil([&] { return w.heard().startsWith("停止しました。3回"); }));
        QCOMPARE(w.notice()->accessibleName(), QStringLiteral("記録の保存"));

        // Once a day: a later workout of the same day is counted as usual.
        w.f.click("btn_start");
        w.count();
        w.f.click("btn_stop");
        QCOMPARE(w.f.beeper.GoalBeeps(), 1);

        // The next day starts again from nothing.
        w.f.clock.seconds += 86400;
        w.f.click("btn_start");
        for (int i = 0; i < 3; ++i)
            w.count();
        QCOMPARE(w.heard(), QStringLiteral("3回。今日の目標 3回を達成しました"));
        QCOMPARE(w.f.beeper.GoalBeeps(), 2);
        w.f.click("btn_stop");
        QVERIFY(w.tickUntil([&] { return w.heard().startsWith("停止しました。3回"); }));

        // Every row this program wrote has its METs and, with a weight, its kcal.
        const std::vector<WorkoutRecord> rows = ReadLogRows(w.files.Content(w.at.logFile));
        QCOMPARE(int(rows.size()), 4);
        for (std::size_t i = 1; i < rows.size(); ++i)
            QVERIFY2(rows[i].metsTenths.has_value() && rows[i].kcal.has_value(), qPrintable(QString::number(i)));
    }

    void aWorkoutWithoutCountsLeavesNoRow()
    {
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.f.click("btn_start");
        w.f.ticks(5);
        w.f.click("btn_stop");
        QCOMPARE(w.heard(), QStringLiteral("停止しました"));
        QVERIFY(w.log.Settle(std::chrono::seconds(10)));
        QVERIFY(!w.files.Exists(w.at.logFile));
        QVERIFY(!w.files.Exists(w.at.journal));
    }

    // A fault is shown and heard with the stop; the window counts on; once
    // the fault is gone the next stop saves both rows and says so.
    void aFaultIsToldAndNothingIsLost_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("everyFile"); // the journal beside the log fails too
        QTest::addColumn<QString>("text");
        QTest::newRow("in use") << int(FileFault::InUse) << false
                                << "記録を保存できませんでした（workouts.csv を開いているプログラムを閉じてください）";
        QTest::newRow("read-only log") << int(FileFault::AccessDenied) << false
                                       << "記録を保存できませんでした（workouts.csv に書き込む権限がありません）";
        QTest::newRow("read-only folder") << int(FileFault::AccessDenied) << true
                                          << "記録を保存できませんでした（workouts.csv に書き込む権限がありません）";
        QTest::newRow("disk full") << int(FileFault::DiskFull) << true
                                   << "記録を保存できませんでした（ディスクがいっぱいで workouts.csv に書き込めません）";
    }
    void aFaultIsToldAndNothingIsLost()
    {
        QFETCH(int, fault);
        QFETCH(bool, everyFile);
        QFETCH(QString, text);
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.files.FailOn(w.at.logFile, FileFault(fault));
        if (everyFile)
            w.files.FailOn(w.at.journal, FileFault(fault));
        w.workout(2);
        QVERIFY(w.tickUntil([&] { return w.heard().startsWith("停止しました"); }));
        QVERIFY(w.notice()->isVisible());
        QCOMPARE(w.notice()->text(), text);
        QVERIFY(w.heard().startsWith("停止しました。2回"));
        QVERIFY(w.heard().endsWith("。" + text));
        QCOMPARE(w.notice()->accessibleName(), QStringLiteral("記録の保存"));

        // The clock ticks and counting goes on.
        const QString clockBefore = w.f.text("label_date");
        w.f.tick();
        QVERIFY(w.f.text("label_date") != clockBefore);
        // Healed. The stop's row reaches the log before the journal is
        // written after it, and the window looks in between: the stop is
        // still heard once, with the saving of both.
        w.files.Heal();
        w.f.click("btn_start");
        w.count();
        w.files.HangOn(w.at.journal, MemoryFiles::Call::Remove);
        w.f.click("btn_stop");
        QVERIFY(w.tickUntil([&] { return w.files.Hanging(); }));
        w.f.tick();
        w.files.Release();
        QVERIFY(w.tickUntil([&] { return w.notice()->isHidden(); }));
        QVERIFY2(w.heard().startsWith("停止しました。1回") && w.heard().endsWith("。記録を保存しました"),
            qPrintable(w.heard()));
        const std::vector<WorkoutRecord> rows = ReadLogRows(w.files.Content(w.at.logFile));
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].count, 2);
        QCOMPARE(rows[1].count, 1);
    }

    // A log that does not answer: the stop is heard after a while with the
    // reason, and the window never waits.
    void aHungLogIsToldInTime()
    {
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.files.HangOn(w.at.logFile);
        w.workout(1);
        QVERIFY(w.tickUntil([&] { return w.notice()->isVisible(); }));
        QCOMPARE(w.notice()->text(), QStringLiteral("記録を保存できませんでした（workouts.csv の保存先が応答しません）"));
        QVERIFY(w.heard().startsWith("停止しました。1回"));
        w.files.Release();
        QVERIFY(w.tickUntil([&] { return w.notice()->isHidden(); }));
        QCOMPARE(int(ReadLogRows(w.files.Content(w.at.logFile)).size()), 1);
    }

    // Alt+R opens the record window above the counter; while it has the
    // keyboard the counter warns, as for any other window; closed, it opens
    // again.
    void altROpensTheRecord()
    {
        LoggedForm w;
        w.files.Put(w.at.logFile, LogFileText({ RecordOfWorkout(w.f.state, w.f.clock, true) }));
        QVERIFY(w.f.showActive());
        QTest::keyClick(w.f.input(), Qt::Key_R, Qt::AltModifier);
        QWidget* record = nullptr;
        QTRY_VERIFY((record = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowTitle() == QStringLiteral("トレルヴォ 記録"))
                    return top;
            return static_cast<QWidget*>(nullptr);
        }()) != nullptr);
        QVERIFY(record->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(QTest::qWaitForWindowActive(record));
        QTRY_COMPARE(w.f.mainForm->OwnState().focusWarningOn, true); // the counter lost the keyboard to it
        record->close();
        QTRY_VERIFY(!record->isVisible());
        w.f.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.f.form()));
        QTest::keyClick(w.f.input(), Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(record->isVisible());
        record->close();
        QTRY_VERIFY(!record->isVisible());
        // The window's right-click menu has the same.
        QCOMPARE(w.f.form()->contextMenuPolicy(), Qt::CustomContextMenu);
        QAction* item = nullptr;
        for (QAction* action : w.f.form()->actions())
            if (action->text() == QStringLiteral("記録を見る(&R)"))
                item = action;
        QVERIFY(item != nullptr);
        item->trigger();
        QTRY_VERIFY(record->isVisible());
    }

    // During a workout, a space pressed in the record window is one press
    // for the counter, counted at its next tick as a space in its input box:
    // a held space with its auto-repeat once, an ideographic one (a key that
    // types it, or mozc's commit) as well; the record's button with the
    // keyboard is not pressed by it. With no workout running, the space is
    // the button's, as ever.
    void aSpaceInTheRecordWindow_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("counted");
        QTest::newRow("a held space, during a workout") << true << "held space" << 1;
        QTest::newRow("an ideographic space key") << true << "ideographic key" << 1;
        QTest::newRow("an input method's ideographic space") << true << "input method" << 1;
        QTest::newRow("with no workout, 閉じる takes it") << false << "held space" << 0;
    }
    void aSpaceInTheRecordWindow()
    {
        QFETCH(bool, running);
        QFETCH(QString, typed);
        QFETCH(int, counted);
        LoggedForm w;
        QVERIFY(w.f.showActive());
        if (running) {
            w.f.click("btn_start");
            w.f.ticks(22); // the lock-out waited out
        }
        QTest::keyClick(w.f.input(), Qt::Key_R, Qt::AltModifier);
        QWidget* record = nullptr;
        QTRY_VERIFY((record = ShownRecord()) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(record));
        auto* close = record->findChild<QPushButton*>("btn_close");
        close->setFocus();
        QTRY_VERIFY(close->hasFocus());
        const QString space = QStringLiteral(" "), ideographic = QStringLiteral("\u3000");
        const bool held = typed == QStringLiteral("held space");
        if (held) {
            SendKey(close, QEvent::KeyPress, Qt::Key_Space, space);
        } else if (typed == QStringLiteral("ideographic key")) {
            SendKey(close, QEvent::KeyPress, Qt::Key_unknown, ideographic);
            SendKey(close, QEvent::KeyRelease, Qt::Key_unknown, ideographic);
        } else {
            auto* list = record->findChild<QWidget*>("listView_workouts");
            list->setFocus();
            QTRY_VERIFY(list->hasFocus());
            QInputMethodEvent commit;
            commit.setCommitString(ideographic);
            QApplication::sendEvent(list, &commit);
        }
        w.f.tick();
        QCOMPARE(w.f.state.count, counted);
        // Held past the lock-out, the key repeats: still the one press.
        for (int i = 0; held && i < 3; ++i) {
            w.f.ticks(8);
            SendKey(close, QEvent::KeyRelease, Qt::Key_Space, space, true);
            SendKey(close, QEvent::KeyPress, Qt::Key_Space, space, true);
        }
        if (held)
            SendKey(close, QEvent::KeyRelease, Qt::Key_Space, space);
        w.f.ticks(2);
        QCOMPARE(w.f.state.count, counted); // once, however long it was held
        if (!running) {
            QTRY_VERIFY(!record->isVisible()); // 閉じる was pressed
            return;
        }
        QCOMPARE(w.heard(), QStringLiteral("1回"));
        QCOMPARE(w.f.beeper.beeps, 1);
        QVERIFY(record->isVisible());
        w.f.click("btn_stop");
    }

    // The record window beside a counter counts today's running workout in
    // 今日, as the counter's goal does, and says so; once it stops, its
    // row in the log is counted instead.
    void theRecordsTodayCountsTheRunningWorkout()
    {
        LoggedForm w;
        WorkoutState earlier;
        earlier.count = 25;
        earlier.startTime = earlier.endTime = w.f.clock.seconds - 3600;
        w.files.Put(w.at.logFile, LogFileText({ RecordOfWorkout(earlier, w.f.clock, true) }));
        QVERIFY(w.f.showActive());
        w.f.click("btn_start");
        w.count();
        w.count();
        QTest::keyClick(w.f.input(), Qt::Key_R, Qt::AltModifier);
        QWidget* record = nullptr;
        QTRY_VERIFY((record = ShownRecord()) != nullptr);
        auto* recordTimer = record->findChild<QTimer*>("timer1");
        const auto recordSays = [&](const QString& today) {
            return QTest::qWaitFor([&] {
                QMetaObject::invokeMethod(recordTimer, "timeout", Qt::DirectConnection);
                return RecordValue(record, "今日") == today;
            }, 10000);
        };
        QVERIFY2(recordSays(QStringLiteral("27回（運動中を含む）")), qPrintable(RecordValue(record, "今日")));
        QCOMPARE(RecordValue(record, "合計"), QStringLiteral("27回（運動2回）"));
        // The list is the log's: the running workout is not one of its rows.
        QCOMPARE(record->findChild<QTreeView*>("listView_workouts")->model()->rowCount(), 1);
        w.f.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.f.form()));
        w.f.input()->setFocus();
        w.count();
        QVERIFY2(recordSays(QStringLiteral("28回（運動中を含む）")), qPrintable(RecordValue(record, "今日")));
        w.f.click("btn_stop");
        QVERIFY(w.tickUntil([&] { return w.heard().startsWith("停止しました"); }));
        QVERIFY2(recordSays(QStringLiteral("28回")), qPrintable(RecordValue(record, "今日")));
        QCOMPARE(RecordValue(record, "合計"), QStringLiteral("28回（運動2回）"));
    }

    // The running workout's journal alone fails: told as such, and a stop
    // still saves its row.
    void aJournalFaultIsToldAsSuch()
    {
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.files.FailOn(w.at.journal, FileFault::AccessDenied);
        w.workout(1);
        QVERIFY(w.tickUntil([&] { return w.heard().startsWith("停止しました"); }));
        QCOMPARE(w.notice()->text(),
            QStringLiteral("途中の記録を保存できませんでした（workout-in-progress.csv に書き込む権限がありません）"));
        QCOMPARE(int(ReadLogRows(w.files.Content(w.at.logFile)).size()), 1);
    }

    // Rows the journal holds when the window closes are added at the next
    // start: the person is told so, and no other file is made.
    void unsavedRowsAtExitWaitForTheNextStart()
    {
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.files.FailOn(w.at.logFile, FileFault::InUse);
        w.workout(1);
        QVERIFY(w.tickUntil([&] { return w.notice()->isVisible(); }));
        QString text;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        w.f.click("btn_close");
        QTRY_VERIFY(!w.f.form()->isVisible());
        QCOMPARE(text, QStringLiteral("記録を保存できませんでした（workouts.csv を開いているプログラムを閉じてください）。"
                                      "記録は消えていません。次に起動したときにもう一度保存します"));
        QCOMPARE(int(ReadLogRows(w.files.Content(w.at.journal)).size()), 1);
    }

    // Rows still unsaved when the window closes go to a file of their own,
    // which the person is told of.
    void unsavedRowsAtExitAreNamed()
    {
        LoggedForm w;
        QVERIFY(w.f.showActive());
        w.files.FailOn(w.at.logFile, FileFault::DiskFull);
        w.files.FailOn(w.at.journal, FileFault::DiskFull); // nowhere else to keep it
        w.workout(1);
        QVERIFY(w.tickUntil([&] { return w.notice()->isVisible(); }));
        QString text, caption;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            text = box->text();
            caption = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        w.f.click("btn_close");
        QTRY_VERIFY(!w.f.form()->isVisible());
        QCOMPARE(caption, QStringLiteral("記録"));
        const QString rescue = Q(w.at.folder) + "/workouts-unsaved-";
        QVERIFY2(text.contains(rescue), qPrintable(text));
        QVERIFY(text.startsWith("記録を保存できませんでした（ディスクがいっぱいで workouts.csv に書き込めません）"));
        const QString path = text.mid(text.indexOf(rescue));
        QCOMPARE(int(ReadLogRows(w.files.Content(path.toStdString())).size()), 1);
    }
};

QTEST_MAIN(LogInTheWindowTest)
#include "test_log_in_the_window.moc"
