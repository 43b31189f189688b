// Which runtime directory holds the single-instance mark, over temporary
// directories standing in for $XDG_RUNTIME_DIR and /run/user.
#include "runtime_directory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Trelvo_counter2;

namespace {

// Giving a directory to this user takes root, so the rows that need it are skipped for anyone
// else.
const uid_t kOtherUser = 65534; // nobody

// What a candidate directory is made to be.
enum class Made { Nothing, Private, Mode0755, Mode0750, File, OtherUsers, LinkToPrivate };

// Makes `path` as `kind`.
bool Make(const QString& path, Made kind)
{
    // The POSIX calls below take bytes, so the name is encoded the way QFile encodes it and both
    // reach the same entry.
    const QByteArray local = QFile::encodeName(path);
    switch (kind) {
    case Made::Nothing:
        // Succeeds without touching the path, which may therefore be empty or relative.
        return true;
    case Made::File:
        return QFile(path).open(QIODevice::WriteOnly);
    case Made::LinkToPrivate:
        // The target is made first, beside the link: for "rt", a 0700 directory "rt-target" and
        // then "rt" pointing to it.
        return Make(path + QStringLiteral("-target"), Made::Private)
            && ::symlink((local + "-target").constData(), local.constData()) == 0;
    default:
        break;
    }
    // OtherUsers falls through to 0700 as Private does, so its owner is all that sets it apart
    // from a usable directory.
    const mode_t mode = kind == Made::Mode0755 ? 0755 : kind == Made::Mode0750 ? 0750 : 0700;
    // mkdir's mode is cut down by the umask: under 077 a requested 0755 would come out as 0700 and
    // pass as private. chmod sets the exact bits. An existing path makes mkdir fail, and so Make.
    if (::mkdir(local.constData(), 0700) != 0 || ::chmod(local.constData(), mode) != 0)
        return false;
    return kind != Made::OtherUsers || ::chown(local.constData(), kOtherUser, kOtherUser) == 0;
}

// Counts Qt's warnings about the runtime directory.
int runtimeWarnings = 0;
// While this handler is installed, messages of other origins are dropped without being printed or
// counted.
void CountRuntimeWarnings(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith(QLatin1String("QStandardPaths:")))
        ++runtimeWarnings;
}

// Sets an environment variable for one test and puts the old value back.
class EnvironmentOverride {
public:
    // qgetenv returns an empty array both for an unset and for an empty variable, so whether it
    // was set is recorded separately.
    explicit EnvironmentOverride(const char* name)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvironmentOverride()
    {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Kept as a pointer, not copied: the name must outlive this object, as a string literal does.
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

} // namespace

// QTest's columns and QFETCH carry Made through QVariant, which needs this declaration, outside
// any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Made)

class RuntimeDirectoryTest : public QObject {
    Q_OBJECT

private slots:
    // $XDG_RUNTIME_DIR is used only when it is private; else the user's own
    // /run/user/UID when that is; else nothing, and the caller falls back.
    void choice_data()
    {
        // Set or not is a column of its own because an unset variable is passed on as a null
        // pointer and an empty one as "".
        QTest::addColumn<bool>("variableSet");
        QTest::addColumn<QString>("variable"); // relative to the test's directory; "" is the empty value
        QTest::addColumn<Made>("variableMade");
        QTest::addColumn<Made>("runUserMade");
        QTest::addColumn<QString>("expected"); // "variable", "run-user" or "none"

        const QString rt = QStringLiteral("rt");
        QTest::newRow("private variable") << true << rt << Made::Private << Made::Private << "variable";
        QTest::newRow("private variable, no /run/user") << true << rt << Made::Private << Made::Nothing << "variable";
        // The expected result is the link's own path, not that of its target.
        QTest::newRow("link to a private directory") << true << rt << Made::LinkToPrivate << Made::Private << "variable";
        QTest::newRow("unset") << false << rt << Made::Nothing << Made::Private << "run-user";
        QTest::newRow("empty") << true << QString() << Made::Nothing << Made::Private << "run-user";
        QTest::newRow("relative") << true << QStringLiteral("relative/rt") << Made::Nothing << Made::Private << "run-user";
        QTest::newRow("missing directory") << true << rt << Made::Nothing << Made::Private << "run-user";
        QTest::newRow("a file") << true << rt << Made::File << Made::Private << "run-user";
        QTest::newRow("mode 0755") << true << rt << Made::Mode0755 << Made::Private << "run-user";
        QTest::newRow("mode 0750") << true << rt << Made::Mode0750 << Made::Private << "run-user";
        QTest::newRow("another user's") << true << rt << Made::OtherUsers << Made::Private << "run-user";
        QTest::newRow("unset, no /run/user") << false << rt << Made::Nothing << Made::Nothing << "none";
        QTest::newRow("mode 0755, /run/user mode 0755") << true << rt << Made::Mode0755 << Made::Mode0755 << "none";
        QTest::newRow("unset, /run/user a file") << false << rt << Made::Nothing << Made::File << "none";
        QTest::newRow("unset, /run/user another user's") << false << rt << Made::Nothing << Made::OtherUsers << "none";
    }

    void choice()
    {
        QFETCH(bool, variableSet);
        QFETCH(QString, variable);
        QFETCH(Made, variableMade);
        QFETCH(Made, runUserMade);
        QFETCH(QString, expected);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const uid_t uid = ::geteuid();
        const QString base = root.filePath(QStringLiteral("run-user"));
        // For user 1000 this is run-user/1000 under the temporary directory.
        const QString own = base + QLatin1Char('/') + QString::number(uid);
        QVERIFY(QDir().mkpath(base));
        // Empty and relative values go through unchanged, since joining them to the root would
        // turn them into absolute paths; "rt" becomes a path inside the root.
        const QString variablePath = variable.isEmpty() || variable.startsWith(QLatin1String("relative"))
            ? variable : root.filePath(variable);
        // Checked before anything is made, because without root the chown in Make would fail and
        // the row would count as a failure instead of a skip.
        if ((variableMade == Made::OtherUsers || runUserMade == Made::OtherUsers) && uid != 0)
            QSKIP("needs root to make another user's directory");
        QVERIFY(Make(variablePath, variableMade));
        QVERIFY(Make(own, runUserMade));

        // Held in a local because the call below is given a pointer into its bytes.
        const QByteArray value = QFile::encodeName(variablePath);
        const std::string chosen
            = ChooseRuntimeDirectory(variableSet ? value.constData() : nullptr, QFile::encodeName(base).toStdString(), uid);

        const std::string want = expected == QLatin1String("variable") ? value.toStdString()
            : expected == QLatin1String("run-user")                    ? QFile::encodeName(own).toStdString()
                                                                       : std::string();
        QCOMPARE(chosen, want);
        // Choosing makes nothing: Qt would make a missing or relative one.
        if (variableMade == Made::Nothing && !variablePath.isEmpty())
            QVERIFY(!QFileInfo::exists(variablePath));
    }

    // For the whole process: the variable ends up naming the chosen directory,
    // so Qt's later look-ups agree with the mark and its fallback warning
    // comes at most once.
    void settled_data()
    {
        QTest::addColumn<Made>("runUserMade");
        QTest::addColumn<int>("warnings");

        QTest::newRow("own /run/user directory") << Made::Private << 0;
        QTest::newRow("Qt's fallback") << Made::Nothing << 1;
    }

    void settled()
    {
        QFETCH(Made, runUserMade);
        QFETCH(int, warnings);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString base = root.filePath(QStringLiteral("run-user"));
        const QString own = base + QLatin1Char('/') + QString::number(::geteuid());
        QVERIFY(QDir().mkpath(base));
        QVERIFY(Make(own, runUserMade));
        // The variable starts out naming a 0755 directory, which is not private, so settling has
        // to move on to the run-user directory or to Qt's fallback.
        const QString unusable = root.filePath(QStringLiteral("shared"));
        QVERIFY(Make(unusable, Made::Mode0755));

        // Both overrides are built before the variables change, and their destructors restore them
        // even when a failed check returns early. Being declared after root, they are destroyed
        // first, so the environment is back before the directory is removed.
        EnvironmentOverride keepVariable("XDG_RUNTIME_DIR");
        EnvironmentOverride keepTemp("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(unusable));
        qputenv("TMPDIR", QFile::encodeName(root.path())); // Qt's fallback goes under it

        // The counter is global and would otherwise carry over from the previous row.
        runtimeWarnings = 0;
        // The handler covers the settling and both look-ups, then is taken off before the checks,
        // since a failing check returns at once and would leave it installed.
        const QtMessageHandler previous = qInstallMessageHandler(CountRuntimeWarnings);
        const QString settled = QFile::decodeName(QByteArray::fromStdString(SettleRuntimeDirectory(QFile::encodeName(base).toStdString())));
        const QString qtFirst = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // Asked a second time so that a warning repeated at each look-up would push the count past
        // the expected one.
        const QString qtAgain = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        qInstallMessageHandler(previous);

        // Qt ends its fallback's name with the user's name, which differs between machines, so
        // just the part up to "runtime-" is compared.
        if (runUserMade == Made::Private)
            QCOMPARE(settled, own);
        else
            QVERIFY2(settled.startsWith(root.filePath(QStringLiteral("runtime-"))), qPrintable(settled));
        // Whichever way it was chosen, the result must meet the same privacy test as a candidate.
        QVERIFY(IsPrivateRuntimeDirectory(QFile::encodeName(settled).toStdString(), ::geteuid()));
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), settled);
        QCOMPARE(qtFirst, settled);
        QCOMPARE(qtAgain, settled);
        QCOMPARE(runtimeWarnings, warnings);
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(RuntimeDirectoryTest)
#include "test_runtime_directory.moc"
