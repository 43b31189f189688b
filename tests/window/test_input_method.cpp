// The input box and a Japanese input method: whatever mode the input method
// is in, a space press counts and a stray key costs at most that one press.
#include "form_fixture.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

// What the platform asks of the focused widget before it hands keys to the
// input method (Qt's ibus and fcitx5 plugins ask exactly this).
bool TakesInputMethod(QWidget* widget)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(widget, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// A kana input method in hiragana mode, as mozc behaves: with the widget
// taking input methods, a letter starts a composition, a space with a
// composition converts it (still uncommitted) and a space without one
// commits an ideographic space. A widget that takes none gets the plain key.
class KanaInputMethod {
public:
    explicit KanaInputMethod(QWidget* widget)
        : widget_(widget)
    {
    }

    void press(Qt::Key key)
    {
        if (!TakesInputMethod(widget_)) {
            QTest::keyClick(widget_, key);
            return;
        }
        if (key == Qt::Key_Space && composition_.isEmpty()) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u3000"));
            QApplication::sendEvent(widget_, &commit);
            return;
        }
        composition_ = key == Qt::Key_Space ? QStringLiteral("亜") : composition_ + QStringLiteral("あ");
        QInputMethodEvent preedit(composition_,
            { QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(composition_.size()), 1) });
        QApplication::sendEvent(widget_, &preedit);
    }

private:
    QWidget* widget_;
    QString composition_;
};

} // namespace

class InputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void theInputBoxTakesNoInputMethod()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        QVERIFY(!TakesInputMethod(f.input()));
    }

    // Key presses one per tick after the lock-out, and the counts they make.
    void keysThroughAKanaInputMethod_data()
    {
        QTest::addColumn<QString>("keys"); // ' ' a space, any letter itself
        QTest::addColumn<int>("counts");
        QTest::newRow("lone space") << QStringLiteral(" ") << 1;
        QTest::newRow("stray letter, then a space") << QStringLiteral("a ") << 1;
        QTest::newRow("stray letter, then three spaces") << QStringLiteral("a   ") << 3;
        QTest::newRow("two letters in one tick, then a space") << QStringLiteral("ka ") << 1;
    }
    void keysThroughAKanaInputMethod()
    {
        QFETCH(QString, keys);
        QFETCH(int, counts);
        FormFixture f;
        QVERIFY(f.showActive());
        KanaInputMethod mozc(f.input());
        f.click("btn_start");
        f.ticks(21);
        // Letters that follow each other go in one tick; each space is a tick
        // of its own, past the lock-out.
        for (int i = 0; i < keys.size(); ++i) {
            const QChar key = keys.at(i);
            if (key == QLatin1Char(' ')) {
                mozc.press(Qt::Key_Space);
                f.tick();
                f.ticks(21);
            } else {
                mozc.press(Qt::Key(Qt::Key_A + (key.unicode() - 'a')));
                if (i + 1 < keys.size() && keys.at(i + 1) == QLatin1Char(' '))
                    f.tick();
            }
        }
        QCOMPARE(f.state.count, counts);
        QCOMPARE(f.input()->text(), QString());
    }

    // An input method that composes anyway: nothing of its composition
    // stays in the box, and what it commits counts.
    void aCompositionSentAnywayLeavesNothing()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        f.click("btn_start");
        f.ticks(21);
        const QRect cursorBefore = f.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect();

        QInputMethodEvent preedit(QStringLiteral("ああ"),
            { QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1) });
        QApplication::sendEvent(f.input(), &preedit);
        QCOMPARE(f.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect(), cursorBefore);
        f.tick();
        QCOMPARE(f.state.count, 0);

        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\u3000"));
        QApplication::sendEvent(f.input(), &commit);
        f.ticks(21);
        QCOMPARE(f.state.count, 1);
        QCOMPARE(f.input()->inputMethodQuery(Qt::ImCursorRectangle).toRect(), cursorBefore);
    }
};

QTEST_MAIN(InputMethodTest)
#include "test_input_method.moc"
