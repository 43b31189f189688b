// Every control by keyboard: Alt and a letter, typed into the input box
// where the focus lives, as a person holds the keys.
#include "form_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

void AltKey(FormFixture& f, Qt::Key key)
{
    QTest::keyPress(f.input(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(f.input(), key, Qt::AltModifier);
    QTest::qWait(60); // held
    QTest::keyRelease(f.input(), key, Qt::AltModifier);
    QTest::keyRelease(f.input(), Qt::Key_Alt);
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void eachControlHasItsKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("binding");
        QTest::newRow("start") << QStringLiteral("btn_start") << QStringLiteral("Alt+S");
        QTest::newRow("stop") << QStringLiteral("btn_stop") << QStringLiteral("Alt+T");
        QTest::newRow("close") << QStringLiteral("btn_close") << QStringLiteral("Alt+C");
        QTest::newRow("sound on") << QStringLiteral("radioButton_soundon") << QStringLiteral("Alt+O");
        QTest::newRow("sound off") << QStringLiteral("radioButton_soundoff") << QStringLiteral("Alt+F");
    }
    // What a screen reader reads as the control's key (AT-SPI's key binding).
    void eachControlHasItsKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, binding);
        FormFixture f;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(f.control(control.toLatin1()));
        QVERIFY(accessible && accessible->actionInterface());
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QStringList bindings;
        for (const QString& action : actions->actionNames())
            bindings += actions->keyBindingsForAction(action);
        // An option's key, which Qt reports as no binding, is its description.
        bindings += accessible->text(QAccessible::Description);
        QVERIFY2(bindings.contains(binding), qPrintable(bindings.join(QLatin1Char(','))));
    }

    void aWorkoutByKeyboardAlone()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        const QString startCaption = f.text("btn_start");

        AltKey(f, Qt::Key_S);
        QTRY_COMPARE(f.state.running, true);
        QCOMPARE(QApplication::focusWidget(), f.input());
        f.ticks(21);
        f.typeSpace();
        f.tick();
        QCOMPARE(f.state.count, 1);

        AltKey(f, Qt::Key_F);
        QTRY_COMPARE(f.state.soundOn, false);
        QTRY_COMPARE(QApplication::focusWidget(), f.input());
        AltKey(f, Qt::Key_O);
        QTRY_COMPARE(f.state.soundOn, true);
        QTRY_COMPARE(QApplication::focusWidget(), f.input());

        AltKey(f, Qt::Key_T);
        QTRY_COMPARE(f.state.running, false);
        QCOMPARE(f.text("btn_start"), startCaption);
        QCOMPARE(f.text("btn_stop"), QStringLiteral("停止"));

        AltKey(f, Qt::Key_C);
        QTRY_VERIFY(!f.form()->isVisible());
    }

    // The count keys press nothing else, whatever the workout's state.
    void theSpaceBarOnlyCounts()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        f.typeSpace();
        QTest::qWait(150); // longer than a shortcut's pressed look
        f.tick();
        QCOMPARE(f.state.running, false);
        QCOMPARE(f.state.soundOn, true);
        QVERIFY(f.form()->isVisible());
    }
};

QTEST_MAIN(KeysTest)
#include "test_keys.moc"
