// The log's files on Linux, over real folders of the test's own: what is
// refused, what is made for the user alone, and what a failed write leaves.
#include "files/files.h"
#include "log/workout_log.h"
#include "log/workout_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Trelvo_counter2;

namespace {

WorkoutRecord Row(int hour)
{
    WorkoutRecord r;
    r.year = 2026;
    r.month = 12;
    r.day = 14;
    r.startHour = hour;
    r.lastHour = hour;
    r.lastMinute = 5;
    r.count = 30;
    r.elapsedSeconds = 300;
    r.averageTenths = 100;
    r.utcOffsetMinutes = 540;
    return r;
}

std::function<std::string(std::uint64_t, int)> Adding(std::vector<WorkoutRecord> rows)
{
    return [rows](std::uint64_t size, int last) { return LogAppendText(size, last, rows); };
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets or unsets an environment variable for the life of the object.
class Environment {
public:
    Environment(const char* name, const QByteArray& value)
        : name_(name)
        , saved_(qgetenv(name))
        , was_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment()
    {
        if (was_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray saved_;
    bool was_;
};

} // namespace

class LogFilesTest : public QObject {
    Q_OBJECT

private slots:
    void theFolderIsTheUsersAlone()
    {
        QTemporaryDir home;
        const std::string folder = (home.path() + "/share/trelvo-counter").toStdString();
        QVERIFY(SystemFiles().MakeFolder(folder).Ok());
        struct stat status {};
        QCOMPARE(::stat(folder.c_str(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), 0700);
        QVERIFY(SystemFiles().AppendDurably(folder + "/workouts.csv", Adding({ Row(7) })).Ok());
        QCOMPARE(::stat((folder + "/workouts.csv").c_str(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), 0600);
    }

    void whereTheLogLives_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/data") << "/srv/data/trelvo-counter/workouts.csv";
        QTest::newRow("unset") << QByteArray() << "/home/ann/.local/share/trelvo-counter/workouts.csv";
        QTest::newRow("empty") << QByteArray("") << "/home/ann/.local/share/trelvo-counter/workouts.csv";
        QTest::newRow("not absolute") << QByteArray("data") << "/home/ann/.local/share/trelvo-counter/workouts.csv";
    }
    void whereTheLogLives()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, expected);
        Environment home("HOME", "/home/ann");
        Environment data("XDG_DATA_HOME", dataHome);
        QCOMPARE(QString::fromStdString(SystemLogLocation().logFile), expected);
    }

    // Nothing is ever written through a link, a pipe or a folder, and
    // nothing waits for a pipe's reader.
    void refusedInTheLogsPlace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fault");
        QTest::newRow("a link to another file") << "link" << int(FileFault::NotRegularFile);
        QTest::newRow("a dangling link") << "dangling" << int(FileFault::NotRegularFile);
        QTest::newRow("a pipe nobody reads") << "fifo" << int(FileFault::NotRegularFile);
        QTest::newRow("a folder") << "folder" << int(FileFault::IsFolder);
    }
    void refusedInTheLogsPlace()
    {
        QFETCH(QString, kind);
        QFETCH(int, fault);
        QTemporaryDir dir;
        const QString log = dir.path() + "/workouts.csv";
        const QString target = dir.path() + "/elsewhere";
        if (kind == "link") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
            file.close();
            QVERIFY(QFile::link(target, log));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(target, log));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(log.toLocal8Bit().constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(log));
        }
        const FileOutcome outcome = SystemFiles().AppendDurably(log.toStdString(), Adding({ Row(7) }));
        QCOMPARE(int(outcome.fault), fault);
        QVERIFY(!QFile::exists(target) || Contents(target) == "precious");
        std::string content;
        QVERIFY(!SystemFiles().Read(log.toStdString(), content).Ok());
    }

    // A torn last line (a power loss mid-write) stays where it is; the next
    // row goes on a line of its own after it.
    void aTornLineIsLeftAndSkipped()
    {
        QTemporaryDir dir;
        const QString log = dir.path() + "/workouts.csv";
        const std::string start = LogFileText({ Row(6) }) + "2026-12-14,06:3";
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(start.data(), qint64(start.size()));
        file.close();
        QVERIFY(SystemFiles().AppendDurably(log.toStdString(), Adding({ Row(7) })).Ok());
        const QByteArray after = Contents(log);
        QCOMPARE(after, QByteArray::fromStdString(start + "\r\n" + LogRow(Row(7))));
        QCOMPARE(int(ReadLogRows(after.toStdString()).size()), 2);
    }

    // A write cut short (here by a file-size limit, as a full disk would)
    // leaves the log as it was, so a retry never adds a row twice.
    void aFailedWriteLeavesTheLogAsItWas()
    {
        QTemporaryDir dir;
        const QString log = dir.path() + "/workouts.csv";
        QVERIFY(SystemFiles().AppendDurably(log.toStdString(), Adding({ Row(6) })).Ok());
        const QByteArray before = Contents(log);
        std::vector<WorkoutRecord> many;
        for (int hour = 7; hour < 23; ++hour)
            many.push_back(Row(hour));
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = static_cast<rlim_t>(before.size() + 100);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const FileOutcome outcome = SystemFiles().AppendDurably(log.toStdString(), Adding(many));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!outcome.Ok());
        QCOMPARE(Contents(log), before);
    }

    // An append taken back: the file cut back to what it was, on disk, and
    // never through a link, never grown, never made.
    void aFileIsCutBack_data()
    {
        QTest::addColumn<QString>("kind"); // what is at the path
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("after"); // at the path, or the link's target
        const QByteArray rows = "first row\r\nsecond row\r\n";
        const int none = int(FileFault::None);
        QTest::newRow("cut to its first row") << "file" << qint64(11) << none << rows.left(11);
        QTest::newRow("cut to nothing") << "file" << qint64(0) << none << QByteArray("");
        QTest::newRow("cut to its own size") << "file" << qint64(rows.size()) << none << rows;
        QTest::newRow("past its end") << "file" << qint64(rows.size() + 1) << int(FileFault::Other) << rows;
        QTest::newRow("a link") << "link" << qint64(0) << int(FileFault::NotRegularFile) << rows;
        QTest::newRow("nothing there") << "none" << qint64(0) << int(FileFault::NotFound) << QByteArray();
    }
    void aFileIsCutBack()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(int, fault);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.path() + "/workouts-deleted.csv";
        const QString file = kind == "link" ? dir.path() + "/elsewhere.csv" : path;
        if (kind != "none") {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
            made.write("first row\r\nsecond row\r\n");
            made.close();
        }
        if (kind == "link")
            QVERIFY(QFile::link(file, path));
        const FileOutcome outcome = SystemFiles().TruncateDurably(path.toStdString(), std::uint64_t(size));
        QCOMPARE(int(outcome.fault), fault);
        QCOMPARE(QFile::exists(file), kind != "none");
        QCOMPARE(QFileInfo(file).size(), qint64(after.size()));
        QCOMPARE(Contents(file), after);
    }

    // The journal is replaced as a whole: its old content or the new, never
    // a part, and never through a link.
    void theJournalIsReplacedWhole()
    {
        QTemporaryDir dir;
        const std::string journal = (dir.path() + "/workout-in-progress.csv").toStdString();
        QVERIFY(SystemFiles().ReplaceDurably(journal, "one", FileSystem::Readers::UserAlone).Ok());
        QVERIFY(SystemFiles().ReplaceDurably(journal, "two", FileSystem::Readers::UserAlone).Ok());
        std::string content;
        QVERIFY(SystemFiles().Read(journal, content).Ok());
        QCOMPARE(QString::fromStdString(content), QStringLiteral("two"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "workout-in-progress.csv" });
        QVERIFY(SystemFiles().Remove(journal).Ok());
        QCOMPARE(int(SystemFiles().Remove(journal).fault), int(FileFault::NotFound));
    }

    // A replaced file is written beside itself under a name nothing else has:
    // a file of the user's named like it is left alone, a name as long as
    // names go still works. The modes: the user's alone, or as usual for
    // the user's documents (a replaced file keeps its own).
    void aReplacedFileTouchesNothingElse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("readers");
        QTest::addColumn<int>("modeBefore"); // 0: no file before
        QTest::addColumn<int>("modeAfter");
        const int userAlone = int(FileSystem::Readers::UserAlone), asUsual = int(FileSystem::Readers::AsUsual);
        QTest::newRow("journal") << "workout-in-progress.csv" << userAlone << 0 << 0600;
        QTest::newRow("a new copy") << "copy.csv" << asUsual << 0 << (0666 & ~0022);
        QTest::newRow("a copy over a shared one") << "copy.csv" << asUsual << 0664 << 0664;
        QTest::newRow("a copy over a private one") << "copy.csv" << asUsual << 0600 << 0600;
        QTest::newRow("a name of 255 bytes") << QString(251, 'a') + ".csv" << asUsual << 0 << (0666 & ~0022);
    }
    void aReplacedFileTouchesNothingElse()
    {
        QFETCH(QString, name);
        QFETCH(int, readers);
        QFETCH(int, modeBefore);
        QFETCH(int, modeAfter);
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + name;
        const QString neighbour = dir.path() + "/" + name.left(200) + ".new";
        QFile other(neighbour);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("the user's own");
        other.close();
        if (modeBefore != 0) {
            QFile before(path);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("old");
            before.close();
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(modeBefore)), 0);
        }
        const mode_t umaskWas = ::umask(0022);
        const FileOutcome outcome
            = SystemFiles().ReplaceDurably(path.toStdString(), "new", FileSystem::Readers(readers));
        ::umask(umaskWas);
        QVERIFY(outcome.Ok());
        QCOMPARE(Contents(path), QByteArray("new"));
        QCOMPARE(Contents(neighbour), QByteArray("the user's own"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), modeAfter);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing left behind
    }

    // One file under other names is still the log: the record window's
    // copy must never be written over it.
    void sameFileSeesThroughOtherNames_data()
    {
        QTest::addColumn<QString>("other"); // a second name for "log/workouts.csv", or not
        QTest::addColumn<bool>("same");
        QTest::newRow("the same path") << "log/workouts.csv" << true;
        QTest::newRow("through a dot and a double slash") << "log/.//workouts.csv" << true;
        QTest::newRow("through a linked folder") << "linked/workouts.csv" << true;
        QTest::newRow("a symbolic link") << "symlink.csv" << true;
        QTest::newRow("a hard link") << "hardlink.csv" << true;
        QTest::newRow("a copy") << "copy.csv" << false;
        QTest::newRow("nothing there") << "log/missing.csv" << false;
    }
    void sameFileSeesThroughOtherNames()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("log"));
        const QString log = dir.path() + "/log/workouts.csv";
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("rows");
        file.close();
        QVERIFY(QFile::link(dir.path() + "/log", dir.path() + "/linked"));
        QVERIFY(QFile::link(log, dir.path() + "/symlink.csv"));
        QCOMPARE(::link(QFile::encodeName(log).constData(), QFile::encodeName(dir.path() + "/hardlink.csv").constData()),
            0);
        QVERIFY(QFile::copy(log, dir.path() + "/copy.csv"));
        const std::string otherPath = (dir.path() + "/" + other).toStdString();
        QCOMPARE(SystemFiles().SameFile(log.toStdString(), otherPath), same);
        QCOMPARE(SystemFiles().SameFile(otherPath, log.toStdString()), same);
    }

    // The whole log on real files: a count, a crash, the next start.
    // A log of the header of 8 fields, on real files: given the current
    // header as the log begins, for the user alone still, with nothing left
    // beside it; its rows byte for byte; the next row after them.
    void anOldLogGainsTheCurrentHeaderOnRealFiles()
    {
        QTemporaryDir dir;
        const LogLocation at = LogLocationIn((dir.path() + "/trelvo-counter").toStdString(), dir.path().toStdString());
        QVERIFY(SystemFiles().MakeFolder(at.folder).Ok());
        const std::string rows = "2026-12-14,07:24:27,07:24:50,3,23,7.7,+09:00,1\r\n"
                                 "2026-12-15,18:02:11,18:40:03,211,2272,10.8,+09:00,0\r\n";
        const std::string mark = std::string(kByteOrderMark);
        QVERIFY(SystemFiles().CreateNew(at.logFile, mark + std::string(kEightFieldLogHeader) + "\r\n" + rows).Ok());
        const std::string upgraded = mark + std::string(kLogHeader) + "\r\n" + rows;
        WorkoutLog log(SystemFiles(), at);
        log.Begin();
        QVERIFY(log.Settle(std::chrono::seconds(10)));
        QCOMPARE(Contents(QString::fromStdString(at.logFile)), QByteArray::fromStdString(upgraded));
        struct stat status {};
        QCOMPARE(::stat(at.logFile.c_str(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
        // Nothing left beside it but the lock files: the one every writer takes,
        // and the one this counter holds for its journal while it runs.
        QCOMPARE(QDir(QString::fromStdString(at.folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList { "workout-in-progress.lock", "workouts.csv", "workouts.lock" }));
        log.Stopped(Row(9));
        QVERIFY(log.Settle(std::chrono::seconds(10)));
        QCOMPARE(Contents(QString::fromStdString(at.logFile)), QByteArray::fromStdString(upgraded + LogRow(Row(9))));
    }

    void aWorkoutCutShortIsRecoveredFromRealFiles()
    {
        QTemporaryDir dir;
        const LogLocation at = LogLocationIn((dir.path() + "/trelvo-counter").toStdString(), dir.path().toStdString());
        {
            WorkoutLog crashed(SystemFiles(), at);
            crashed.Begin();
            crashed.Counted(Row(7));
            QVERIFY(crashed.Settle(std::chrono::seconds(10)));
        }
        WorkoutLog next(SystemFiles(), at);
        next.Begin();
        QVERIFY(next.Settle(std::chrono::seconds(10)));
        WorkoutRecord recovered = Row(7);
        recovered.stopped = false;
        QCOMPARE(Contents(QString::fromStdString(at.logFile)), QByteArray::fromStdString(LogFileText({ recovered })));
        QVERIFY(!QFile::exists(QString::fromStdString(at.journal)));
    }
};

QTEST_GUILESS_MAIN(LogFilesTest)
#include "test_log_files.moc"
