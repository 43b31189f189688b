// The window as it is built: every control, the timer, the window itself.
#include "control_colors.h"
#include "form_fixture.h"
#include "picture_box.h"
#include "platform_fonts.h"
#include "color_conversion.h"

#include <QAccessible>
#include <QImageReader>
#include <QSignalSpy>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

// Builds the form anew in each test and checks what it looks like and how it behaves before and
// after its first ticks. controls() runs once for each row that controls_data() adds and finds its
// control by the row's name, so names, places, fonts and colours are kept in that one table. The
// other tests check what the table cannot hold: overlaps, accessible rectangles, window flags, the
// timer's life, and texts too long for their field. No test leaves state for another, so they may
// run in any order; time comes from a fake clock and ticks are mostly made by hand.
class MainFormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before controls() because of the _data suffix. Each row gives its values
    // in the order of the columns below, and QFETCH names the same columns with the same types; a
    // column added here needs a value in every row.
    void controls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        // Chooses the size check: true compares with the size hint, since the width depends on the
        // installed font; false demands the exact rectangle.
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        // Qt Test checks the type of each value put in a row, so whole sizes are written 72.0 and
        // 0.0; a plain 72 would be an int and stop the test.
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("tabStop");
        QTest::addColumn<QColor>("fore"); // invalid: the default
        QTest::addColumn<QColor>("back"); // invalid: the default

        const QString gothic = QStringLiteral("MS UI Gothic");
        // A default-constructed QColor is invalid, and controls() skips the colour check for it.
        const QColor none;
        const QColor inactive = ToQColor(forms::SystemColors::GradientInactiveCaption);
        const QColor window = ToQColor(forms::SystemColors::GradientActiveCaption);
        // The return type is spelled out because a lambda would otherwise return by value, and
        // QTestData cannot be copied.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        row("btn_start") << QStringLiteral("Trelvo_counter2::Button") << QRect(207, 210, 110, 64) << false << QStringLiteral("開始")
                         << gothic << 20.25 << false << true << false << none << none;
        row("textBox_count") << QStringLiteral("Trelvo_counter2::TextBox") << QRect(206, 62, 228, 116) << false << QString()
                             << QStringLiteral("Microsoft Sans Serif") << 72.0 << false << false << false
                             << none << inactive;
        row("btn_stop") << QStringLiteral("Trelvo_counter2::Button") << QRect(355, 210, 110, 64) << false << QStringLiteral("停止")
                        << gothic << 20.25 << false << true << false << none << none;
        row("btn_close") << QStringLiteral("Trelvo_counter2::Button") << QRect(688, 332, 77, 42) << false << QStringLiteral("閉じる")
                         << gothic << 14.25 << false << false << false << none << none;
        row("textBox_kbinput") << QStringLiteral("Trelvo_counter2::TextBox") << QRect(206, 340, 75, 26) << false << QString()
                               << gothic << 14.25 << false << false << true << none << none;
        row("label_date") << QStringLiteral("QLabel") << QRect(573, 19, 203, 32) << false << QStringLiteral("date") << gothic
                          << 15.75 << false << false << false << none << window;
        row("label_stime") << QStringLiteral("QLabel") << QRect(624, 62, 153, 32) << false << QString() << gothic << 15.75
                           << false << false << false << none << inactive;
        row("label_ctime") << QStringLiteral("QLabel") << QRect(624, 106, 153, 32) << false << QString() << gothic << 15.75
                           << false << false << false << none << inactive;
        row("label_diftime") << QStringLiteral("QLabel") << QRect(624, 148, 153, 32) << false << QString() << gothic << 15.75
                             << false << false << false << none << inactive;
        row("label1") << QStringLiteral("QLabel") << QRect(543, 65, 77, 21) << true << QStringLiteral("スタート") << gothic
                      << 15.75 << true << false << false << none << window;
        row("label2") << QStringLiteral("QLabel") << QRect(544, 109, 76, 21) << true << QStringLiteral("カウント") << gothic
                      << 15.75 << true << false << false << none << window;
        row("label3") << QStringLiteral("QLabel") << QRect(499, 151, 121, 21) << true << QStringLiteral("かかった時間")
                      << gothic << 15.75 << true << false << false << none << window;
        row("label4") << QStringLiteral("QLabel") << QRect(438, 139, 54, 37) << true << QStringLiteral("回") << gothic << 27.75
                      << false << false << false << none << window;
        row("label5") << QStringLiteral("QLabel") << QRect(64, 13, 445, 37) << true
                      << QStringLiteral("トレルヴォ階段昇降カウンター") << gothic << 27.75 << false << true
                      << false << QColor(0x00, 0x00, 0x80) << window;
        // The empty family makes controls() skip the font checks, so 0.0 and the two style flags
        // after it are placeholders.
        row("pictureBox1") << QStringLiteral("Trelvo_counter2::PictureBox") << QRect(13, 75, 174, 283) << false << QString()
                           << QString() << 0.0 << false << false << false << none << none;
        row("label_avetime") << QStringLiteral("QLabel") << QRect(624, 191, 153, 32) << false << QString() << gothic << 15.75
                             << false << false << false << none << inactive;
        row("label6") << QStringLiteral("QLabel") << QRect(478, 195, 142, 21) << true << QStringLiteral("平均時間／回")
                      << gothic << 15.75 << true << false << false << none << window;
        // The escapes are an arrow and fullwidth forms, easily mistaken for ASCII in an editor.
        // The comparison is exact, so a plain K, slash, B or exclamation mark would fail.
        row("label7") << QStringLiteral("QLabel") << QRect(284, 344, 365, 19) << true
                      << QString::fromUtf16(u"\u2190 \uFF2B\uFF0F\uFF22  スペース  キー で COUNT UP\uFF01")
                      << gothic << 14.25 << true << false << false << QColor(0x41, 0x69, 0xE1) << window;
        row("radioButton_soundon") << QStringLiteral("QRadioButton") << QRect(648, 243, 133, 25) << true
                                   << QStringLiteral("カウント音on") << gothic << 15.75 << false << false
                                   << true << none << window;
        // Black here is a valid colour and is therefore compared, unlike the first radio button's
        // text colour, which is left unchecked.
        row("radioButton_soundoff") << QStringLiteral("QRadioButton") << QRect(648, 268, 134, 25) << true
                                    << QStringLiteral("カウント音off") << gothic << 15.75 << false << false
                                    << true << QColor(0, 0, 0) << window;
        row("label8") << QStringLiteral("QLabel") << QRect(209, 286, 422, 43) << false
                      << QStringLiteral("フォーカスを戻してください !!") << gothic << 20.25 << true << true
                      << false << QColor(0, 0, 0) << window;
    }
    // Checks one control against its row. A failed check returns from this function and ends that
    // row alone; the remaining rows still run.
    void controls()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(bool, autoSize);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, tabStop);
        QFETCH(QColor, fore);
        QFETCH(QColor, back);

        FormFixture f;
        // The data tag is the name given to row(), used here as the object name.
        QWidget* control = f.control(QTest::currentDataTag());
        QVERIFY(control);
        // Positions are relative to the parent, so the table's coordinates hold only for direct
        // children of the form.
        QCOMPARE(control->parentWidget(), f.form());
        // The meta-object gives the class's full name with its namespace, so a plain Qt widget in
        // place of the program's own Button or TextBox fails.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        QCOMPARE(control->pos(), geometry.topLeft());
        // A control without this property gives an invalid QVariant, which reads as false, the
        // same as one of fixed size.
        QCOMPARE(control->property("AutoSize").toBool(), autoSize);
        // Must come before the autoSize branch: the radio rows have autoSize set too, but their
        // width is capped and their height fixed. 789 is the window's width, so at x = 648 a
        // button may be 141 wide at most, even if its text asks for 150.
        if (qobject_cast<QRadioButton*>(control)) {
            // As wide as its text, short of the window's edge; as high as laid out.
            QCOMPARE(control->width(), qMin(control->sizeHint().width(), 789 - control->x()));
            QCOMPARE(control->height(), geometry.height());
        } else if (autoSize) {
            // Sized to its text in the font at hand, from a fixed corner.
            QCOMPARE(control->size(), control->sizeHint());
            // Catches a font far from the design's. Half is an integer division: label1, laid out
            // 77 wide, may differ by 38, so 39 to 115 passes.
            QVERIFY2(qAbs(control->width() - geometry.width()) <= geometry.width() / 2,
                qPrintable(QString::number(control->width())));
        } else {
            QCOMPARE(control->size(), geometry.size());
        }
        QCOMPARE(f.text(QTest::currentDataTag()), text);
        if (!family.isEmpty()) {
            // The design family, or the installed font that stands in for it.
            QVERIFY2((QStringList(family) + QFont::substitutes(family)).contains(control->font().family()),
                qPrintable(control->font().family()));
            // A font set in pixels reports -1 here, so this also requires the size to be set in
            // points.
            QCOMPARE(control->font().pointSizeF(), points);
            QCOMPARE(control->font().bold(), bold);
            QCOMPARE(control->font().italic(), italic);
        }
        // Tests the Tab bit alone: a strong focus policy counts as a tab stop, a click-only one
        // does not.
        QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabStop);
        if (fore.isValid())
            QCOMPARE(ForeColor(control), fore);
        if (back.isValid())
            QCOMPARE(BackColor(control), back);
    }

    void twentyOneControlsAndNoOverlap()
    {
        FormFixture f;
        // Direct children only, so that widgets inside a control do not change the count. The
        // timer is no widget and is not among them.
        QList<QWidget*> children = f.form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Besides the 21, the log's notice, hidden until the log cannot save;
        // when it shows it must not cover any of them either.
        auto* notice = f.control<QLabel>("label_log");
        QVERIFY(notice != nullptr);
        // isHidden() tells that the label itself was hidden; isVisible() would also be false for
        // every child of a window that is not on screen.
        QVERIFY(notice->isHidden());
        QCOMPARE(children.size(), 22);
        children.removeOne(notice);
        // Controls sized to their text follow the substitute fonts; the others
        // keep their places exactly and never overlap.
        QList<QWidget*> fixed;
        for (QWidget* child : children)
            if (!child->property("AutoSize").toBool())
                fixed << child;
        // The 21 less the nine that follow their text: label1 to label7 and the two radio buttons.
        // The notice joins after this count.
        QCOMPARE(fixed.size(), 12);
        fixed << notice;
        // A widget intersects itself, hence the a == b test. Edges may touch: QRect counts whole
        // pixels, so a control ending at x = 186 does not meet one starting at 187.
        for (QWidget* a : fixed)
            for (QWidget* b : fixed)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                    qPrintable(a->objectName() + " overlaps " + b->objectName()));
    }

    // A magnifier or a review cursor follows an object to where it says it
    // is: every object of the window, hidden ones and the announcer too,
    // says it is inside the window.
    void everyAccessibleObjectIsInsideTheWindow()
    {
        FormFixture f;
        QVERIFY(f.showActive());
        f.click("btn_start"); // an announcement: the announcer exists now
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.form());
        QVERIFY(window != nullptr);
        // Accessible rectangles are in screen coordinates, for the window as for its children, so
        // they compare without any mapping.
        const QRect inside = window->rect();
        QVERIFY(!inside.isEmpty());
        // Nodes still to visit. The walk is a loop in the test itself, so a failed check ends the
        // test and not just a helper.
        QList<QAccessibleInterface*> stack { window };
        int seen = 0;
        while (!stack.isEmpty()) {
            QAccessibleInterface* node = stack.takeLast();
            ++seen;
            const QRect rect = node->rect();
            // QRect::contains() is false for a null rectangle, so an object without a size is
            // judged by its corner alone.
            QVERIFY2(inside.contains(rect.topLeft()) && (rect.isEmpty() || inside.contains(rect)),
                qPrintable(QStringLiteral("%1 (%2) at %3,%4 %5x%6, the window at %7,%8 %9x%10")
                               .arg(node->text(QAccessible::Name), node->object()->objectName())
                               .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                               .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())));
            for (int i = 0; i < node->childCount(); ++i)
                stack << node->child(i);
        }
        // Guards against a walk that ends early and so checks next to nothing. It is a lower
        // bound, since a control may have accessible children of its own.
        QVERIFY(seen >= 24); // the window, its 22 controls and the announcer
    }

    void windowItself()
    {
        FormFixture f;
        QCOMPARE(f.form()->objectName(), QStringLiteral("MainForm"));
        QCOMPARE(f.form()->windowTitle(), QStringLiteral("Trelvo_counter_f"));
        QCOMPARE(f.form()->size(), QSize(789, 393));
        // Minimum and maximum equal to the size keep the user from resizing the window, which the
        // fixed positions in controls_data() rely on.
        QCOMPARE(f.form()->minimumSize(), QSize(789, 393));
        QCOMPARE(f.form()->maximumSize(), QSize(789, 393));
        QVERIFY(f.form()->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(f.form()->palette().color(QPalette::Window), ToQColor(forms::SystemColors::GradientActiveCaption));
        QVERIFY(!f.form()->windowIcon().isNull());
        auto* soundOn = f.control<QRadioButton>("radioButton_soundon");
        auto* soundOff = f.control<QRadioButton>("radioButton_soundoff");
        QVERIFY(soundOn->isChecked());
        QVERIFY(!soundOff->isChecked());
        QCOMPARE(f.input()->maxLength(), 16);
        // With input methods off, a key reaches the box as typed instead of waiting in a
        // composition, as a space could under a Japanese one.
        QVERIFY(!f.input()->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(f.control<QLineEdit>("textBox_count")->isReadOnly());
        // The mask drops the vertical bits, so this line checks the horizontal side alone; the
        // lines below compare both.
        QCOMPARE(f.control<QLineEdit>("textBox_count")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(f.control<QLabel>("label_date")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(f.control<QLabel>("label_diftime")->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(f.control<QLabel>("label8")->alignment(), Qt::AlignCenter);
    }

    void noHandlerRunsDuringConstruction()
    {
        // Made here without the fixture, so that the state can be set before the form is
        // constructed. The state, clock and beeper are declared before the form and so are
        // destroyed after it.
        WorkoutState state;
        state.soundOn = false; // the handler of the option checked first would turn it on
        FakeClock clock;
        FakeBeeper beeper;
        MainForm form(state, clock, beeper);
        QCOMPARE(state.soundOn, false);
        QCOMPARE(form.OwnState().focusWarningOn, false);
        QCOMPARE(form.OwnState().warningLit, false);
        FormWindow& window = forms::qt::WindowOf(form);
        QVERIFY(window.findChild<QRadioButton*>("radioButton_soundon")->focusPolicy() & Qt::TabFocus);
        QCOMPARE(window.findChild<QLabel*>("label_date")->text(), QStringLiteral("date"));
        // Neither the constructor nor a handler asked for the time, which fits the label still
        // reading "date" above.
        QCOMPARE(clock.reads, 0);
    }

    void timerTicksOnlyFromTheEventLoop()
    {
        FormFixture f;
        auto* timer = f.control<QTimer>("timer1");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 300);
        QVERIFY(timer->isActive());
        // A QTimer fires only while events are processed, and the lines above process none, so the
        // label keeps its first text however slow the machine is.
        QCOMPARE(f.text("label_date"), QStringLiteral("date"));
        // Setting the interval of an active timer restarts it with the new one.
        timer->setInterval(1); // the test need not wait the 300 ms
        // QTRY_COMPARE runs the event loop while it waits, which lets the timer fire. The hour has
        // no leading zero; minutes and seconds have two digits.
        QTRY_COMPARE(f.text("label_date"), QStringLiteral("2024/1/5  9:03 :07"));
    }

    void timerStopsWithTheWindow()
    {
        auto f = std::make_unique<FormFixture>();
        // QPointer turns null when its object is destroyed; a plain pointer would dangle after the
        // reset below.
        QPointer<QTimer> timer = f->control<QTimer>("timer1");
        // Destroys the form alone: the fixture, with its state and clock, lives on until the test
        // ends.
        f->mainForm.reset();
        QVERIFY(timer.isNull());
    }

    void countBeyondFourDigitsShowsWhole()
    {
        FormFixture f;
        // Sets up a workout one repetition short of 12345, with the ticks since the last count
        // already past the lockout, so that the next space is counted. One space and one tick then
        // turn 12344 into 12345.
        f.state.running = true;
        f.state.count = 12344;
        f.state.ticksSinceCount = kLockoutTicks + 1;
        f.input()->setText(QStringLiteral(" "));
        f.tick();
        QCOMPARE(f.state.count, 12345);
        QCOMPARE(f.text("textBox_count"), QStringLiteral("12345"));
    }

    void longDateFitsItsLabel()
    {
        FormFixture f;
        // Month, day and hour all have two digits at this moment, which makes the text 21
        // characters long against 18 for 2024/1/5 at 9:03.
        f.clock.seconds = 1798761599 - 1; // 2026-12-31 23:59:59 UTC after one tick
        f.tick();
        auto* date = f.control<QLabel>("label_date");
        QCOMPARE(date->text(), QStringLiteral("2026/12/31  23:59 :59"));
        // The label has a fixed width, so a longer text would be cut. It is measured in the font
        // actually in use, which may be a substitute wider than the design's.
        QVERIFY(QFontMetrics(date->font()).horizontalAdvance(date->text()) <= date->contentsRect().width());
    }

    void japaneseFontsNeedNoFallbackFonts()
    {
        // NoFontMerging stops Qt from taking missing glyphs from other fonts, so it suits only a
        // font that has them all.
        FormFixture f; // fonts set up as the program sets them up
        // The installed stand-in for the design font has every Japanese glyph...
        QVERIFY(DesignFont(kMsUiGothic, 15.75).styleStrategy() & QFont::NoFontMerging);
        // ...while a font that cannot be found keeps the fallbacks, so that no
        // text ever shows as boxes.
        QVERIFY(!(DesignFont(QStringLiteral("No Such Family Anywhere"), 15.75).styleStrategy()
            & QFont::NoFontMerging));
        QVERIFY(!(DesignFont(kMicrosoftSansSerif, 72).styleStrategy() & QFont::NoFontMerging));
    }

    void illustrationIsDecodedAtItsShownSize()
    {
        FormFixture f;
        auto* picture = f.control<PictureBox>("pictureBox1");
        QVERIFY(picture->Image().isNull()); // not before the window shows
        f.form()->show();
        // The picture may arrive after show() returns, so the test waits for it with the event
        // loop running.
        QTRY_VERIFY(!picture->Image().isNull());
        const QPixmap& image = picture->Image();
        // The size in pixels divided by the device pixel ratio: at ratio 2 a pixmap of 348 by 566
        // gives 174 by 283, the size pictureBox1 has in controls_data().
        QCOMPARE(image.deviceIndependentSize().toSize(), QSize(174, 283));
    }
};

// Supplies main(), with the QApplication that widgets need before they are created. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(MainFormLayoutTest)
#include "test_main_form_layout.moc"
