// The workout log's format, reading and behaviour, case by case (log_cases.h).
#include "log/log_cases.h"
#include "log/log_edit_cases.h"
#include "log/log_editor_cases.h"
#include "log/log_work_cases.h"
#include "log/log_reader_cases.h"
#include "log/log_messages.h"
#include "qt_case_rows.h"
#include "counting/system_clock.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <ctime>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// Turns the log's UTF-8 text into a QString, so that QCOMPARE can print both sides when they
// differ, the Japanese messages included.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

// Qt Test finds these private slots by name: a slot ending in _data fills the rows, and the slot
// of the same name without it runs once for each row. Both of a pair must therefore name the same
// case table, and renaming one means renaming the other. A slot with no _data partner runs once.
class WorkoutLogTest : public QObject {
    Q_OBJECT

private slots:
    void rowOfAWorkout_data() { RowsFrom(kLogRowCases); }
    void rowOfAWorkout()
    {
        const LogRowCase& c = CurrentCase(kLogRowCases);
        const WorkoutRecord record = RecordOf(c);
        QCOMPARE(Q(LogRow(record)), Q(c.expected));
        // What is written reads back as the same record.
        WorkoutRecord read;
        std::string line = LogRow(record);
        // Cuts the row's two-character line end, since the parser is given a bare line here.
        line.resize(line.size() - 2);
        QVERIFY(ParseLogRow(line, read));
        QVERIFY(read == record);
    }

    // The real clock in a zone with daylight saving: the offset of the start.
    void offsetOfTheRealClock_data()
    {
        // The zone is a value for TZ, and the minutes count east of UTC as positive. St. John's is
        // 210 minutes behind in winter and an hour less in summer, so -150. A POSIX rule counts
        // the other way round: JST-9 is nine hours east, so 540.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("minutes");
        QTest::newRow("Berlin, winter") << QByteArray("Europe/Berlin") << qint64(UtcSeconds(2026, 1, 10, 12, 0, 0)) << 60;
        QTest::newRow("Berlin, summer") << QByteArray("Europe/Berlin") << qint64(UtcSeconds(2026, 7, 10, 12, 0, 0)) << 120;
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << qint64(UtcSeconds(2026, 12, 14, 0, 0, 0)) << 540;
        QTest::newRow("St. John's, summer") << QByteArray("America/St_Johns") << qint64(UtcSeconds(2026, 7, 1, 0, 0, 0)) << -150;
        QTest::newRow("POSIX rule, no zone files") << QByteArray("JST-9") << qint64(UtcSeconds(2026, 12, 14, 0, 0, 0)) << 540;
    }
    // Sets the zone of the whole process, makes a record through the real clock and looks only at
    // its offset.
    void offsetOfTheRealClock()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, seconds);
        QFETCH(int, minutes);
        // Without its zone file a named zone would quietly count as UTC and the row would fail
        // because of the machine. The skip leaves the function, so it must come before TZ is
        // changed. The POSIX rule has no slash and needs no file.
        if (zone.contains('/') && !QFile::exists("/usr/share/zoneinfo/" + zone))
            QSKIP("no zone files for this zone here");
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library takes up a changed TZ for certain only after this call.
        tzset();
        SystemClock clock;
        WorkoutState state;
        state.startTime = seconds;
        state.endTime = seconds + 30;
        state.count = 3;
        const WorkoutRecord record = RecordOfWorkout(state, clock, true);
        qputenv("TZ", saved);
        tzset();
        // Compared last because a failing QCOMPARE returns at once: any earlier, it would leave
        // the process in this row's zone for the tests that follow.
        QCOMPARE(record.utcOffsetMinutes, minutes);
    }

    void readingALog_data() { RowsFrom(kReadLogCases); }
    void readingALog()
    {
        const ReadLogCase& c = CurrentCase(kReadLogCases);
        const std::vector<WorkoutRecord> rows = ReadLogRows(c.content);
        QCOMPARE(int(rows.size()), c.rows);
        // An empty log has no last row to ask for, so it is compared as empty text.
        QCOMPARE(Q(rows.empty() ? std::string() : LogRow(rows.back())), Q(c.lastRow));
    }

    void rowsOfADay()
    {
        CaseCheck check;
        RowsOfADayAreThatDaysRows(check);
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }

    void appendText_data() { RowsFrom(kAppendTextCases); }
    void appendText()
    {
        const AppendTextCase& c = CurrentCase(kAppendTextCases);
        const WorkoutRecord row = Workout(7, 0, 3);
        // Only the size and last byte of the log decide what goes before the new row. The row is
        // the same in each case, so expectedStart holds just that beginning.
        QCOMPARE(Q(LogAppendText(c.size, c.lastByte, { row })), Q(c.expectedStart + LogRow(row)));
    }

    void upgradedHeader_data() { RowsFrom(kUpgradeCases); }
    void upgradedHeader()
    {
        const UpgradeCase& c = CurrentCase(kUpgradeCases);
        const std::optional<std::string> upgraded = UpgradedLogText(c.content);
        // No upgrade is compared as empty text, so a case that expects none leaves its expected
        // text empty.
        QCOMPARE(Q(upgraded.value_or("")), Q(c.expected));
        if (upgraded) // every row of the log still reads, and as before
            QCOMPARE(ReadLogRows(*upgraded), ReadLogRows(c.content));
    }

    void logEdit_data() { RowsFrom(kLogEditCases); }
    void logEdit()
    {
        CaseCheck check;
        // These cases are judged by one shared function, whose report becomes the failure message.
        CheckLogEdit(check, CurrentCase(kLogEditCases));
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }
    void logEditRules_data() { RowsFrom(kLogEditRuleCases); }
    void logEditRules() { RUN_CHECKED_CASE(CurrentCase(kLogEditRuleCases)); }

    void logEditor_data() { RowsFrom(kLogEditorCases); }
    void logEditor() { RUN_CHECKED_CASE(CurrentCase(kLogEditorCases)); }

    void logReader_data() { RowsFrom(kLogReaderCases); }
    void logReader() { RUN_CHECKED_CASE(CurrentCase(kLogReaderCases)); }

    void theLogOverItsFiles_data() { RowsFrom(kLogScenarios); }
    void theLogOverItsFiles() { RUN_CHECKED_CASE(CurrentCase(kLogScenarios)); }

    void theLogsWorkBesideTheWindow_data() { RowsFrom(kLogWorkCases); }
    void theLogsWorkBesideTheWindow() { RUN_CHECKED_CASE(CurrentCase(kLogWorkCases)); }

    // What the person reads names the file and the reason.
    void failureTexts_data()
    {
        // The fault travels as an int, a type Qt's test table already knows, and is cast back in
        // the test.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        // Each text says that the record could not be saved, then gives the reason in brackets;
        // here it asks to close the program that has workouts.csv open.
        QTest::newRow("in use") << int(FileFault::InUse)
                                << "記録を保存できませんでした（workouts.csv を開いているプログラムを閉じてください）";
        QTest::newRow("read-only") << int(FileFault::AccessDenied)
                                   << "記録を保存できませんでした（workouts.csv に書き込む権限がありません）";
        QTest::newRow("disk full") << int(FileFault::DiskFull)
                                   << "記録を保存できませんでした（ディスクがいっぱいで workouts.csv に書き込めません）";
        QTest::newRow("a folder") << int(FileFault::IsFolder)
                                  << "記録を保存できませんでした（workouts.csv という名前のフォルダーがあります）";
        QTest::newRow("a link or a pipe") << int(FileFault::NotRegularFile)
                                          << "記録を保存できませんでした（workouts.csv が通常のファイルではありません）";
        QTest::newRow("hung") << int(FileFault::NotResponding)
                              << "記録を保存できませんでした（workouts.csv の保存先が応答しません）";
    }
    void failureTexts()
    {
        QFETCH(int, fault);
        QFETCH(QString, text);
        // The path has folders but the expected texts name only workouts.csv, so this also checks
        // that the folders are dropped.
        QCOMPARE(Q(LogFailureText("/home/a/.local/share/trelvo-counter/workouts.csv", { FileFault(fault), 0 })), text);
    }

    // Reading the log names the reading's own reason, never a write's.
    void readFailureTexts_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("no rights") << int(FileFault::AccessDenied) << 13
                                   << "記録を読めませんでした（workouts.csv を読む権限がありません）";
        QTest::newRow("a link or a pipe") << int(FileFault::NotRegularFile) << 40
                                          << "記録を読めませんでした（workouts.csv が通常のファイルではありません）";
        QTest::newRow("a folder") << int(FileFault::IsFolder) << 21
                                  << "記録を読めませんでした（workouts.csv という名前のフォルダーがあります）";
        QTest::newRow("held without sharing") << int(FileFault::InUse) << 32
                                              << "記録を読めませんでした（workouts.csv を開いているプログラムを閉じてください）";
        // Only this fallback shows the system's error number, here 5. The rows above pass numbers
        // too, but their texts leave them out because the fault alone gives the reason.
        QTest::newRow("anything else") << int(FileFault::Other) << 5
                                       << "記録を読めませんでした（workouts.csv を読めません：エラー 5）";
    }
    void readFailureTexts()
    {
        QFETCH(int, fault);
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(Q(LogReadFailureText("/home/a/.local/share/trelvo-counter/workouts.csv", { FileFault(fault), error })),
            text);
    }
};

// Runs the tests with a QCoreApplication and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(WorkoutLogTest)
#include "test_workout_log.moc"
