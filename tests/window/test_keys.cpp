// Every control by keyboard: Alt and a letter, typed into the input box
// where the focus lives, as a person holds the keys.
#include "form_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>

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

// Ctrl+Z held as a person holds it: its repeats arrive as the system sends
// them, marked as repeats.
void HeldControlZ(FormFixture& f, int repeats)
{
    QTest::keyPress(f.input(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(f.input(), Qt::Key_Z, Qt::ControlModifier);
    for (int i = 0; i < repeats; ++i)
        QTest::simulateEvent(f.input(), true, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), true);
    QTest::qWait(60);
    QTest::keyRelease(f.input(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyRelease(f.input(), Qt::Key_Control);
}

// A workout started by Alt+S and counted twice by the space bar, each press
// once the lock-out is over.
void StartAndCountTwice(FormFixture& f)
{
    AltKey(f, Qt::Key_S);
    QTRY_COMPARE(f.state.running, true);
    for (int count = 0; count < 2; ++count) {
        f.ticks(21);
        f.typeSpace();
        f.tick();
    }
}

// The window's right-click menu item of `text` as the menu shows it: opened
// as a right-click opens it, read, and closed.
bool MenuItemEnabled(FormFixture& f, const QString& text)
{
    bool enabled = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    enabled = action->isEnabled();
            menu->close();
        }
    });
    emit f.form()->customContextMenuRequested(QPoint(10, 10));
    // The keyboard back where it lives once the menu has gone (the offscreen
    // platform gives the activation back to no window by itself).
    if (!f.showActive())
        qWarning("the window did not get the keyboard back after its menu");
    return enabled;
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

    // Ctrl+Z typed where the focus lives takes back one count per press:
    // never the box's own undo, which would put a typed space back and count
    // it at the next tick, and never more than one for a key held down.
    void controlZTakesBackOneCount_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("spaceTypedBefore");
        QTest::newRow("a press") << 0 << false;
        QTest::newRow("held, repeating") << 5 << false;
        QTest::newRow("after a space the lock-out threw away") << 0 << true;
    }
    void controlZTakesBackOneCount()
    {
        QFETCH(int, repeats);
        QFETCH(bool, spaceTypedBefore);
        FormFixture f;
        QVERIFY(f.showActive());
        QVERIFY(!MenuItemEnabled(f, QStringLiteral("最後のカウントを取り消す(&Z)")));
        StartAndCountTwice(f);
        QCOMPARE(f.state.count, 2);
        QVERIFY(MenuItemEnabled(f, QStringLiteral("最後のカウントを取り消す(&Z)")));
        if (spaceTypedBefore) {
            f.typeSpace();
            f.tick(); // locked out: the space is thrown away
        }
        const int beeps = f.beeper.beeps;
        HeldControlZ(f, repeats);
        QTRY_COMPARE(f.state.count, 1);
        QCOMPARE(f.text("textBox_count"), QStringLiteral("1"));
        QCOMPARE(f.input()->text(), QString());
        QCOMPARE(f.beeper.beeps, beeps);
        // Nothing is left to count later: the box's undo never ran.
        f.ticks(25);
        QCOMPARE(f.state.count, 1);

        HeldControlZ(f, 0);
        QTRY_COMPARE(f.state.count, 0);
        QCOMPARE(f.text("label_ctime"), QString());
        QVERIFY(!MenuItemEnabled(f, QStringLiteral("最後のカウントを取り消す(&Z)")));
        HeldControlZ(f, 0);
        QCOMPARE(f.state.count, 0);
        QVERIFY(f.state.running);
    }

    // A slip, then Ctrl+Z at once, before the tick that would count it: the
    // slip is what is taken back, never the real count before it, and the
    // window says so with the count as it stands.
    void controlZAtOnceTakesBackTheSlipNotTheCountBefore()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        StartAndCountTwice(f);
        f.ticks(21); // the lock-out is over
        const QString lastCount = f.text("label_ctime"), elapsed = f.text("label_diftime");
        const int beeps = f.beeper.beeps;
        f.typeSpace(); // the slip
        HeldControlZ(f, 0);
        QTRY_COMPARE(f.input()->text(), QString());
        f.tick();
        QCOMPARE(f.state.count, 2);
        QCOMPARE(f.text("label_ctime"), lastCount);
        QCOMPARE(f.text("label_diftime"), elapsed);
        QCOMPARE(f.beeper.beeps, beeps);
        QCOMPARE(f.input()->accessibleDescription().contains(QStringLiteral("取り消しました。2回")), true);
        // The next press counts at once: the lock-out was not begun again.
        f.typeSpace();
        f.tick();
        QCOMPARE(f.state.count, 3);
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
