// Nothing drawn past the window's edge, cut or overlapping, with the fonts
// installed here, at the scale the test runs under (QT_SCALE_FACTOR): every
// control's box and the text it draws, with the longest texts the counter
// can show in it.
#include "form_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include <limits>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

const QRect kClientArea(0, 0, 789, 393);

// The room a control has for its text, and the text it draws.
struct TextRoom {
    QRect room;
    QString text;
};

TextRoom RoomFor(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return { label->contentsRect(), label->text() };
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The line edit's frame and its own two-pixel inner margin.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        return { edit->rect().adjusted(frame + 2, frame, -frame - 2, -frame), edit->text() };
    }
    if (auto* button = qobject_cast<Button*>(control))
        return { button->rect().adjusted(3, 3, -3, -3), button->Text() };
    if (auto* option = qobject_cast<QRadioButton*>(control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        return { text, option->text() };
    }
    return { control->rect(), QString() };
}

} // namespace

class LayoutEdgesTest : public QObject {
    Q_OBJECT

private slots:
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("workout"); // the state that shows the longest texts
        for (const char* workout : { "before any workout", "after a clock jump of -68 years",
                 "after a clock jump of +68 years", "blinking Fight!" }) {
            for (const char* name : { "btn_start", "textBox_count", "btn_stop", "btn_close", "textBox_kbinput",
                     "label_date", "label_stime", "label_ctime", "label_diftime", "label1", "label2", "label3",
                     "label4", "label5", "pictureBox1", "label_avetime", "label6", "label7",
                     "radioButton_soundon", "radioButton_soundoff", "label8" })
                QTest::addRow("%s, %s", name, workout) << QString::fromLatin1(name) << QString::fromLatin1(workout);
        }
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, workout);
        FormFixture f;
        f.form()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form()));
        f.clock.seconds = 1798761599 - 1; // the longest date: 2026/12/31  23:59 :59
        f.tick();
        if (workout != QLatin1String("before any workout")) {
            f.click("btn_start");
            f.state.count = 99998; // five digits
            f.ticks(21);
            if (workout.contains(QLatin1String("-68")))
                f.clock.seconds -= std::int64_t(68) * 365 * 86400;
            if (workout.contains(QLatin1String("+68")))
                f.clock.seconds += std::int64_t(68) * 365 * 86400;
            f.input()->setText(QStringLiteral(" "));
            f.tick();
            QCOMPARE(f.text("textBox_count"), QStringLiteral("99999"));
            if (workout == QLatin1String("blinking Fight!") && f.text("btn_start").isEmpty())
                f.tick();
        }

        QWidget* control = f.control(name.toLatin1().constData());
        QVERIFY(control);
        const QRect box = control->geometry();
        QVERIFY2(kClientArea.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4")
            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));

        const TextRoom text = RoomFor(control);
        if (!text.text.isEmpty()) {
            const QFontMetrics metrics(control->font());
            const int width = metrics.horizontalAdvance(text.text);
            QVERIFY2(width <= text.room.width(), qPrintable(QStringLiteral("\"%1\" needs %2 of %3 px")
                .arg(text.text).arg(width).arg(text.room.width())));
            QVERIFY2(metrics.height() <= text.room.height() + 2, qPrintable(QStringLiteral("%1 px high in %2")
                .arg(metrics.height()).arg(text.room.height())));
            qInfo("margin %d px", text.room.width() - width);
        }

        // Only the two option buttons may touch, and touching is all.
        for (QWidget* other : f.form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == control || other->isWindow())
                continue;
            QVERIFY2(!box.intersects(other->geometry()),
                qPrintable(QStringLiteral("overlaps %1").arg(other->objectName())));
        }
    }

    // A caption sized to its text stops short of the value field it names,
    // its text narrowed to show whole, in whatever font stands in for MS UI
    // Gothic (CTest runs this once more with the IPA fonts hidden, where a
    // wider one stands in).
    void captionsStopShortOfTheirFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::newRow("スタート") << "label1" << "label_stime";
        QTest::newRow("カウント") << "label2" << "label_ctime";
        QTest::newRow("かかった時間") << "label3" << "label_diftime";
        QTest::newRow("平均時間／回") << "label6" << "label_avetime";
    }
    void captionsStopShortOfTheirFields()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        FormFixture f;
        f.form()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form()));
        auto* label = qobject_cast<QLabel*>(f.control(caption.toLatin1().constData()));
        QWidget* value = f.control(field.toLatin1().constData());
        QVERIFY(label && value);
        qInfo("in %s", qPrintable(QFontInfo(label->font()).family()));
        QVERIFY2(label->geometry().right() < value->geometry().left(),
            qPrintable(QStringLiteral("caption to %1, field from %2").arg(label->geometry().right())
                    .arg(value->geometry().left())));
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(width <= label->contentsRect().width(),
            qPrintable(QStringLiteral("\"%1\" needs %2 of %3 px").arg(label->text()).arg(width)
                    .arg(label->contentsRect().width())));
    }
};

QTEST_MAIN(LayoutEdgesTest)
#include "test_layout_edges.moc"
