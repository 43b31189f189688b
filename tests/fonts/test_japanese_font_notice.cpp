// With no font that covers Japanese the window still opens, and one line on
// standard error names the package to install; with the program's fonts,
// nothing is said. Each case starts this test again as a child process, since
// fontconfig reads its configuration once per process.
#include "form_fixture.h"
#include "platform_fonts.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

constexpr char kOpenWindowOnly[] = "TRELVO_TEST_OPEN_WINDOW_ONLY";
constexpr char kShown[] = "window shown";

// The child: the fonts set up and the window shown as the program does it.
int OpenWindowOnce(int argc, char** argv)
{
    QApplication application(argc, argv);
    FormFixture f;
    f.form()->show();
    if (!QTest::qWaitForWindowExposed(f.form()))
        return 1;
    std::puts(kShown);
    return 0;
}

} // namespace

class JapaneseFontNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void startUp_data()
    {
        QTest::addColumn<bool>("withoutFonts");
        QTest::addColumn<int>("notices");
        QTest::newRow("no font at all") << true << 1;
        QTest::newRow("the program's fonts") << false << 0;
    }

    void startUp()
    {
        QFETCH(bool, withoutFonts);
        QFETCH(int, notices);

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kOpenWindowOnly), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (withoutFonts) {
            // A configuration with no font directory: fontconfig finds no fonts.
            QFile config(scratch.filePath(QStringLiteral("fonts.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                         "<fontconfig><cachedir>"
                + scratch.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir></fontconfig>\n");
            config.close();
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        }

        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(errors));
        QVERIFY(child.readAllStandardOutput().contains(kShown));
        int found = 0;
        for (const QString& line : errors.split(QLatin1Char('\n')))
            found += line.contains(QLatin1String(kJapaneseFontPackage)) ? 1 : 0;
        QVERIFY2(found == notices, qPrintable(errors));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kOpenWindowOnly))
        return OpenWindowOnce(argc, argv);
    QApplication application(argc, argv);
    JapaneseFontNoticeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_japanese_font_notice.moc"
