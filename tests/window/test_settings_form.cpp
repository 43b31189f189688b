// The settings window over settings and a settings file of the test's own
// (in memory), used as a person uses it: keys held down and let go, buttons
// pressed and released, an input method's committed text; read as a screen
// reader reads it. What it saves is read back from the file, and from the
// counter's workout at its next tick.
#include "fake_background.h"
#include "files/fake_files.h"
#include "form_fixture.h"
#include "forms/contrast.h"
#include "record_form.h"
#include "settings_form.h"
#include "settings/settings_messages.h"
#include "settings/settings_wanted.h"
#include "log/workout_log.h"

#include <QAccessible>
#include <QAction>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

const std::string kFile = "/home/me/.config/trelvo-counter/settings.ini";
constexpr int kHeldMs = 80; // how long a person holds a key or a button down

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// What a screen reader was last told at once by each box of the window
// (forms::TextBox::Announce): the name of the notification the box holds
// for it, which the reader speaks as it shows.
QStringList Said(QWidget* window)
{
    QStringList said;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (auto* announcer = box->findChild<QWidget*>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly))
            said << announcer->accessibleName();
    return said;
}

// The settings window over a file in memory, the settings in force as
// `start` says.
struct SettingsFixture {
    CountedWork work;
    MemoryFiles files;
    SettingsStore store { files, kFile, "\n" };
    SettingsInForce settings { &store, work };
    std::unique_ptr<SettingsForm> form;

    explicit SettingsFixture(const Settings& start = Settings {})
    {
        static const bool likeTheProgram = [] {
            forms::Application::EnableVisualStyles();
            return true;
        }();
        Q_UNUSED(likeTheProgram);
        settings.Use(start);
        form = std::make_unique<SettingsForm>(settings);
    }
    // The file's work ends before the files it calls go.
    ~SettingsFixture()
    {
        form.reset();
        if (!work.WaitIdle())
            qFatal("work beside the settings window never ended");
    }

    FormWindow* window() const { return &forms::qt::WindowOf(*form); }
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* found = window()->findChild<T*>(name);
        if (found == nullptr)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* box(const QString& field) const { return control<QLineEdit>("textBox_" + field); }
    QString error(const QString& field) const { return control<QLabel>("label_" + field + "Error")->text(); }

    bool showActive()
    {
        form->Show();
        window()->activateWindow();
        return QTest::qWaitForWindowActive(window());
    }
    bool focusIn(QWidget* widget) const
    {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == widget; });
    }

    // A key down into the focused control, held, then up.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyPress(focus, key, modifiers);
        QTest::qWait(kHeldMs);
        if (QWidget* now = QApplication::focusWidget())
            QTest::keyRelease(now, key, modifiers);
    }
    // A button held down in its middle and let go.
    void click(QWidget* target)
    {
        const QPoint centre = target->rect().center();
        QTest::mouseMove(target, centre);
        QTest::mousePress(target, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(target, Qt::LeftButton, {}, centre, kHeldMs);
    }
    // What a person types into the field after Tab has brought them there:
    // the old text selected and typed over, key by key; full-width digits
    // as a Japanese input method gives them, composed and then committed.
    void typeInto(const QString& field, const QString& text)
    {
        QLineEdit* edit = box(field);
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(focusIn(edit));
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (text.toLatin1() == text.toUtf8()) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent composing(text, {});
            QCoreApplication::sendEvent(edit, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(text);
            QCoreApplication::sendEvent(edit, &committed);
        }
        QCOMPARE(edit->text(), text);
    }

    std::string File() const { return files.Content(kFile); }
    // The value the file now gives a key, or "(none)".
    std::string Saved(SettingKey key) const
    {
        if (!files.Exists(kFile))
            return "(none)";
        return ValueText(ParseSettings(File()).settings, key);
    }
};

// Answers the message box that comes up: reads its text and presses OK.
class MessageAnswer : public QObject {
public:
    MessageAnswer()
    {
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == answered_ || !box->isVisible())
                return;
            answered_ = box;
            text = box->text();
            caption = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        poll_.start();
    }
    QString text = "(no message)";
    QString caption;

private:
    QTimer poll_;
    QPointer<QMessageBox> answered_;
};

QWidget* VisibleWindowTitled(const QString& title)
{
    QWidget* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title) {
            if (found != nullptr)
                return nullptr; // two: not the one window
            found = top;
        }
    return found;
}

int VisibleWindowsTitled(const QString& title)
{
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        count += top->isVisible() && top->windowTitle() == title ? 1 : 0;
    return count;
}

const QString kSettingsTitle = QStringLiteral("トレルヴォ 設定");

} // namespace

Q_DECLARE_METATYPE(Trelvo_counter2::SettingKey)

class SettingsFormTest : public QObject {
    Q_OBJECT

private slots:
    // What a person types into one field: saved as the file's value, or
    // named beside the field and spoken, with nothing saved.
    void aFieldsValueIsSavedOrNamed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<SettingKey>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved"); // the file's value; "" with a wrong value
        QTest::addColumn<QString>("wrong"); // what is said of a wrong value
        const QString steps = QStringLiteral("1〜100の整数を入力してください");
        const QString stairsHeight = QStringLiteral("5〜40の数を入力してください");
        const QString interval = QStringLiteral("1.5〜60の数を入力してください");
        const QString weight = QStringLiteral("空欄か20〜300の数を入力してください");
        const QString goal = QStringLiteral("空欄か1〜100000の整数を入力してください");
        QTest::newRow("steps: 15") << "steps" << SettingKey::StairsSteps << "15" << "15" << "";
        QTest::newRow("steps: full-width １５") << "steps" << SettingKey::StairsSteps << "１５" << "15" << "";
        QTest::newRow("steps: letters") << "steps" << SettingKey::StairsSteps << "abc" << "" << steps;
        QTest::newRow("steps: 0") << "steps" << SettingKey::StairsSteps << "0" << "" << steps;
        QTest::newRow("steps: not whole") << "steps" << SettingKey::StairsSteps << "12.5" << "" << steps;
        QTest::newRow("steps: empty") << "steps" << SettingKey::StairsSteps << "" << "" << steps;
        QTest::newRow("step height: 17.5") << "stairsHeight" << SettingKey::StairsStepHeightCm << "17.5" << "17.5"
                                           << "";
        QTest::newRow("step height: 41") << "stairsHeight" << SettingKey::StairsStepHeightCm << "41" << ""
                                         << stairsHeight;
        QTest::newRow("interval: 2") << "interval" << SettingKey::MinIntervalSeconds << "2" << "2" << "";
        QTest::newRow("interval: 1") << "interval" << SettingKey::MinIntervalSeconds << "1" << "" << interval;
        QTest::newRow("interval: a decimal comma") << "interval" << SettingKey::MinIntervalSeconds << "2,5" << ""
                                                   << interval;
        QTest::newRow("weight: empty") << "weight" << SettingKey::WeightKg << "" << "" << "";
        QTest::newRow("weight: full-width ６２．５") << "weight" << SettingKey::WeightKg << "６２．５" << "62.5" << "";
        QTest::newRow("weight: 500") << "weight" << SettingKey::WeightKg << "500" << "" << weight;
        QTest::newRow("goal: 100") << "goal" << SettingKey::DailyGoal << "100" << "100" << "";
        QTest::newRow("goal: 3.5") << "goal" << SettingKey::DailyGoal << "3.5" << "" << goal;
    }
    void aFieldsValueIsSavedOrNamed()
    {
        QFETCH(QString, field);
        QFETCH(SettingKey, key);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, wrong);
        Settings start;
        start.weightKg = 70;
        start.dailyGoal = 30;
        SettingsFixture f(start);
        QVERIFY(f.showActive());
        f.typeInto(field, typed);
        const int generation = f.settings.Generation();
        f.press(Qt::Key_Return);
        if (wrong.isEmpty()) {
            QTRY_VERIFY(!f.window()->isVisible());
            QCOMPARE(Q(f.Saved(key)), saved);
            QCOMPARE(Q(ValueText(f.settings.Current(), key)), saved);
            return;
        }
        QVERIFY(f.window()->isVisible());
        QCOMPARE(f.error(field), wrong);
        QCOMPARE(f.box(field)->accessibleDescription(), wrong); // read with the field
        QCOMPARE(Said(f.window()), QStringList { wrong });     // and said at once
        QCOMPARE(QApplication::focusWidget(), f.box(field));
        QCOMPARE(f.settings.Generation(), generation);
        QVERIFY(!f.files.Exists(kFile));
    }

    // Enter saves, Esc leaves everything as it was; Enter on キャンセル is
    // キャンセル, as in any dialog.
    void enterSavesEscCancels()
    {
        {
            SettingsFixture f;
            QVERIFY(f.showActive());
            f.typeInto("steps", "15");
            f.press(Qt::Key_Escape);
            QTRY_VERIFY(!f.window()->isVisible());
            QVERIFY(f.form->Closed());
            QCOMPARE(f.settings.Current().stairsSteps, 13);
            QVERIFY(!f.files.Exists(kFile));
        }
        {
            SettingsFixture f;
            QVERIFY(f.showActive());
            f.typeInto("steps", "15");
            QWidget* cancel = f.control("btn_cancel");
            cancel->setFocus(Qt::TabFocusReason);
            QVERIFY(f.focusIn(cancel));
            f.press(Qt::Key_Return);
            QTRY_VERIFY(!f.window()->isVisible());
            QVERIFY(!f.files.Exists(kFile));
        }
        {
            SettingsFixture f;
            QVERIFY(f.showActive());
            f.typeInto("steps", "15");
            f.typeInto("interval", "2.5");
            f.press(Qt::Key_Return);
            QTRY_VERIFY(!f.window()->isVisible());
            QCOMPARE(f.Saved(SettingKey::StairsSteps), std::string("15"));
            QCOMPARE(f.Saved(SettingKey::MinIntervalSeconds), std::string("2.5"));
            QCOMPARE(f.settings.Current().minIntervalSeconds, 2.5);
        }
    }

    // 保存 and キャンセル pressed with the pointer do the same.
    void theButtonsByPointer()
    {
        {
            SettingsFixture f;
            QVERIFY(f.showActive());
            f.typeInto("goal", "40");
            f.click(f.control("btn_cancel"));
            QTRY_VERIFY(!f.window()->isVisible());
            QVERIFY(!f.files.Exists(kFile));
        }
        SettingsFixture f;
        QVERIFY(f.showActive());
        f.typeInto("goal", "40");
        f.click(f.control("btn_save"));
        QTRY_VERIFY(!f.window()->isVisible());
        QCOMPARE(f.Saved(SettingKey::DailyGoal), std::string("40"));
    }

    // The chosen exercise's fields can be typed in, the other's are greyed
    // in their places with the values in force, which a save keeps; no
    // control moves.
    void theExerciseShowsItsFields()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        QMap<QString, QRect> places;
        for (QWidget* widget : f.window()->findChildren<QWidget*>())
            if (!widget->objectName().isEmpty())
                places[widget->objectName()] = widget->geometry();
        const auto enabled = [&](const char* field) { return f.box(field)->isEnabled(); };
        QVERIFY(f.control<QRadioButton>("radioButton_stairs")->isChecked());
        QVERIFY(enabled("steps") && enabled("stairsHeight") && !enabled("stepHeight"));
        QVERIFY(!f.control("label_stepHeight")->isEnabled());

        f.typeInto("steps", "x");
        f.click(f.control("radioButton_step"));
        QVERIFY(f.control<QRadioButton>("radioButton_step")->isChecked());
        QVERIFY(f.focusIn(f.control("radioButton_step"))); // the click moved the keyboard to it
        QVERIFY(!enabled("steps") && !enabled("stairsHeight") && enabled("stepHeight"));
        QVERIFY(!f.control("label_steps")->isEnabled() && f.control("label_stepHeight")->isEnabled());
        QCOMPARE(f.box("steps")->text(), QStringLiteral("13")); // what is in force, and will be kept
        for (QWidget* widget : f.window()->findChildren<QWidget*>())
            if (places.contains(widget->objectName()))
                QCOMPARE(widget->geometry(), places[widget->objectName()]);

        f.typeInto("stepHeight", "25");
        f.press(Qt::Key_Return);
        QTRY_VERIFY(!f.window()->isVisible());
        QCOMPARE(f.Saved(SettingKey::Exercise), std::string("step"));
        QCOMPARE(f.Saved(SettingKey::StepHeightCm), std::string("25"));
        QCOMPARE(f.Saved(SettingKey::StairsSteps), std::string("13"));
    }

    // The arrow keys choose the exercise, as in any group of options.
    void theExerciseByKeyboard()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        auto* stairs = f.control<QRadioButton>("radioButton_stairs");
        QVERIFY(f.focusIn(stairs)); // the first tab stop, where the window opens
        f.press(Qt::Key_Down);
        QTRY_VERIFY(f.control<QRadioButton>("radioButton_step")->isChecked());
        QVERIFY(f.box("stepHeight")->isEnabled() && !f.box("steps")->isEnabled());
    }

    // Saved with the step platform, the window opens on it, its field next.
    void itOpensOnTheChosenExercise()
    {
        Settings start;
        start.exercise = Exercise::Step;
        SettingsFixture f(start);
        QVERIFY(f.showActive());
        QVERIFY(f.focusIn(f.control("radioButton_step")));
        f.press(Qt::Key_Tab);
        QVERIFY(f.focusIn(f.box("stepHeight")));
        f.press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(f.focusIn(f.control("radioButton_step")));
        // Back past the stairs' disabled fields and the option not chosen,
        // round to the end.
        f.press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(f.focusIn(f.control("btn_cancel")));
    }

    // Nothing is saved while any field is wrong: each wrong field is named,
    // the first gets the focus and is said; once all are right, all are saved.
    void nothingIsSavedWhileAnyFieldIsWrong()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        f.typeInto("interval", "1");
        f.typeInto("weight", "60");
        f.typeInto("goal", "x"); // the keyboard here, on the second wrong one
        f.press(Qt::Key_Return);
        QVERIFY(f.window()->isVisible());
        QCOMPARE(f.error("interval"), QStringLiteral("1.5〜60の数を入力してください"));
        QCOMPARE(f.error("goal"), QStringLiteral("空欄か1〜100000の整数を入力してください"));
        QCOMPARE(f.error("weight"), QString());
        QCOMPARE(QApplication::focusWidget(), f.box("interval"));
        QCOMPARE(Said(f.window()), QStringList { QStringLiteral("1.5〜60の数を入力してください") }); // the first alone
        QCOMPARE(f.settings.Current().weightKg.has_value(), false);
        QVERIFY(!f.files.Exists(kFile));

        f.typeInto("interval", "3");
        f.press(Qt::Key_Return);
        QVERIFY(f.window()->isVisible());
        QCOMPARE(f.error("interval"), QString());
        QCOMPARE(f.box("interval")->accessibleDescription(), QString());
        QCOMPARE(QApplication::focusWidget(), f.box("goal"));
        QVERIFY(!f.files.Exists(kFile));

        f.typeInto("goal", "");
        f.press(Qt::Key_Return);
        QTRY_VERIFY(!f.window()->isVisible());
        QCOMPARE(f.Saved(SettingKey::WeightKg), std::string("60"));
        QCOMPARE(f.Saved(SettingKey::MinIntervalSeconds), std::string("3"));
        QCOMPARE(f.Saved(SettingKey::DailyGoal), std::string(""));
    }

    // What is wrong with a field reads on the window's back (4.5 : 1 at the
    // least), and goes at the next tick once the field is put right, with
    // no save.
    void anErrorReadsOnTheWindowAndGoesOnceRight()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        f.typeInto("weight", "x");
        f.press(Qt::Key_Return);
        QCOMPARE(f.error("weight"), QString::fromStdString(WantedValueText(SettingKey::WeightKg)));
        const auto shown = [](const QColor& c) {
            return forms::Color { std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()) };
        };
        QLabel* error = f.control<QLabel>("label_weightError");
        const double contrast = forms::ContrastRatio(shown(error->palette().color(QPalette::WindowText)),
            shown(f.window()->palette().color(QPalette::Window)));
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        f.typeInto("weight", "60");
        QVERIFY(QMetaObject::invokeMethod(f.control<QTimer>("timer1"), "timeout", Qt::DirectConnection));
        QCOMPARE(f.error("weight"), QString());
        QCOMPARE(f.box("weight")->accessibleDescription(), QString());
        QVERIFY(f.window()->isVisible());
        QVERIFY(!f.files.Exists(kFile));
    }

    // The file cannot take them: the window says why, and the settings are
    // in force all the same for the rest of the session.
    void aFailedSaveSaysWhyAndTheSettingsStay_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("a full disk") << int(FileFault::DiskFull)
                                     << "設定を保存できませんでした（ディスクがいっぱいで settings.ini に書き込めません）。この設定はプログラムを終了するまで使われます";
        QTest::newRow("a folder in its place") << int(FileFault::IsFolder)
                                               << "設定を保存できませんでした（settings.ini という名前のフォルダーがあります）。この設定はプログラムを終了するまで使われます";
    }
    void aFailedSaveSaysWhyAndTheSettingsStay()
    {
        QFETCH(int, fault);
        QFETCH(QString, said);
        SettingsFixture f;
        if (FileFault(fault) == FileFault::DiskFull) {
            f.files.Put(kFile, "weight_kg=70\n");
            f.files.FailReplaceOn(kFile, FileFault::DiskFull);
        } else {
            f.files.FailOn(kFile, FileFault::IsFolder);
        }
        QVERIFY(f.showActive());
        f.typeInto("interval", "2");
        MessageAnswer answer;
        f.press(Qt::Key_Return);
        QTRY_COMPARE(answer.text, said);
        QCOMPARE(answer.caption, kSettingsTitle);
        QTRY_VERIFY(!f.window()->isVisible());
        QCOMPARE(f.settings.Current().minIntervalSeconds, 2.0);
        if (FileFault(fault) == FileFault::DiskFull)
            QCOMPARE(f.File(), std::string("weight_kg=70\n"));
    }

    // A person with a Japanese input method on types full-width digits,
    // committed by the input method: the fields take them.
    void aJapaneseInputMethodTypesIntoTheFields()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        QLineEdit* steps = f.box("steps");
        QCOMPARE(steps->inputMethodQuery(Qt::ImEnabled).toBool(), true);
        steps->setFocus(Qt::TabFocusReason);
        QVERIFY(f.focusIn(steps));
        steps->selectAll();
        QInputMethodEvent composing(QStringLiteral("１６"), {});
        QCoreApplication::sendEvent(steps, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("１６"));
        QCoreApplication::sendEvent(steps, &committed);
        QCOMPARE(steps->text(), QStringLiteral("１６"));
        f.press(Qt::Key_Return);
        QTRY_VERIFY(!f.window()->isVisible());
        QCOMPARE(f.Saved(SettingKey::StairsSteps), std::string("16"));
    }

    // A file the window makes tells a person with an editor which field of
    // the window each key is, and what it takes: every key's comment begins
    // with its field's caption, and names the range the field asks for.
    void aNewFileNamesEachKeysField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<SettingKey>("key");
        QTest::newRow("exercise") << "exercise" << SettingKey::Exercise;
        QTest::newRow("steps") << "steps" << SettingKey::StairsSteps;
        QTest::newRow("step height") << "stairsHeight" << SettingKey::StairsStepHeightCm;
        QTest::newRow("platform height") << "stepHeight" << SettingKey::StepHeightCm;
        QTest::newRow("interval") << "interval" << SettingKey::MinIntervalSeconds;
        QTest::newRow("weight") << "weight" << SettingKey::WeightKg;
        QTest::newRow("goal") << "goal" << SettingKey::DailyGoal;
    }
    void aNewFileNamesEachKeysField()
    {
        QFETCH(QString, field);
        QFETCH(SettingKey, key);
        SettingsFixture f;
        QVERIFY(f.showActive());
        f.typeInto("steps", "15");
        f.press(Qt::Key_Return);
        QTRY_VERIFY(!f.window()->isVisible());
        const QString prefix = Q(std::string(KeyName(key)) + '=');
        QString comment = QStringLiteral("(no line)");
        for (const QString& line : Q(f.File()).split('\n'))
            if (line.startsWith(prefix))
                comment = line.section(QStringLiteral("; "), 1);
        const QString caption = f.control<QLabel>("label_" + field)->text();
        QVERIFY2(comment.startsWith(caption + QStringLiteral("：")), qPrintable(comment));
        if (key == SettingKey::Exercise) {
            for (const char* option : { "radioButton_stairs", "radioButton_step" })
                QVERIFY2(comment.contains(f.control<QAbstractButton>(option)->text()), qPrintable(comment));
            return;
        }
        // "1〜100" out of 「1〜100の整数を入力してください」: the numbers either side of 〜.
        const QString wanted = Q(WantedValueText(key));
        const auto isNumber = [&](qsizetype at) { return wanted[at].isDigit() || wanted[at] == u'.'; };
        qsizetype from = wanted.indexOf(u'〜');
        qsizetype to = from + 1;
        QVERIFY(from > 0);
        while (from > 0 && isNumber(from - 1))
            --from;
        while (to < wanted.size() && isNumber(to))
            ++to;
        const QString range = wanted.mid(from, to - from);
        QVERIFY2(comment.endsWith(QStringLiteral("（") + range + QStringLiteral("）")), qPrintable(comment));
    }

    // Every field is named for a screen reader, Tab goes through the window
    // in its order, and every object says it is inside the window.
    void namedInOrderAndInsideTheWindow()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        const QStringList names { "段数", "1段の高さ (cm)", "台の高さ (cm)", "次のカウントまでの最短間隔 (秒)",
            "体重 (kg)", "1日の目標 (回)" };
        QStringList named;
        for (const char* field : { "steps", "stairsHeight", "stepHeight", "interval", "weight", "goal" })
            named << f.box(field)->accessibleName();
        QCOMPARE(named, names);

        QStringList reached;
        QVERIFY(f.focusIn(f.control("radioButton_stairs")));
        reached << QApplication::focusWidget()->objectName();
        for (int i = 0; i < 8; ++i) {
            f.press(Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList { "radioButton_stairs", "textBox_steps", "textBox_stairsHeight",
                              "textBox_interval", "textBox_weight", "textBox_goal", "btn_save", "btn_cancel",
                              "radioButton_stairs" }));

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.window());
        const QRect inside = window->rect();
        QVERIFY(!inside.isEmpty());
        QList<QAccessibleInterface*> stack { window };
        int seen = 0;
        while (!stack.isEmpty()) {
            QAccessibleInterface* node = stack.takeLast();
            ++seen;
            const QRect rect = node->rect();
            QVERIFY2(inside.contains(rect.topLeft()) && (rect.isEmpty() || inside.contains(rect)),
                qPrintable(node->text(QAccessible::Name)));
            for (int i = 0; i < node->childCount(); ++i)
                stack << node->child(i);
        }
        QVERIFY(seen > 20);
    }

    // Every text shows whole in its place, the longest a wrong value can
    // bring too.
    void everyTextShowsWhole()
    {
        SettingsFixture f;
        QVERIFY(f.showActive());
        for (QLabel* label : f.window()->findChildren<QLabel*>()) {
            QStringList texts { label->text() };
            if (label->objectName().endsWith(QLatin1String("Error")))
                for (SettingKey key : kSettingKeys)
                    texts << Q(WantedValueText(key));
            for (const QString& text : texts)
                QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width(),
                    qPrintable(label->objectName() + ": " + text));
        }
        for (QAbstractButton* button : f.window()->findChildren<QAbstractButton*>()) {
            const int room = button->width() - (qobject_cast<QRadioButton*>(button) ? 24 : 8);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room, qPrintable(button->objectName()));
        }
    }

    // The settings file is still being read when the window opens: what it
    // says comes into the fields the person has not changed.
    void theFileReadLaterFillsTheUntouchedFields()
    {
        SettingsFixture f;
        f.files.Put(kFile, "stairs_steps=15\nweight_kg=58\nmin_interval_seconds=4\n");
        f.files.HangOn(kFile);
        f.settings.BeginLoad();
        QVERIFY(f.showActive());
        QCOMPARE(f.box("steps")->text(), QStringLiteral("13"));
        f.typeInto("weight", "61");
        f.files.Release();
        QTRY_COMPARE(f.box("steps")->text(), QStringLiteral("15"));
        QCOMPARE(f.box("interval")->text(), QStringLiteral("4"));
        QCOMPARE(f.box("weight")->text(), QStringLiteral("61")); // the person's own
        QVERIFY(f.settings.TakeLoaded().has_value()); // still there for the counter to tell
    }

    // The settings file's folder does not answer as 保存 writes it: the
    // settings are in force at once, the windows go on (the counter takes
    // them at its tick), a second 保存 writes nothing more, and once the
    // folder answers the window closes, after saying why should the file not
    // take them. Closed before that, it leaves a failure to the counter's
    // notice line.
    void aHungFolderHoldsUpNoSave_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("closedFirst"); // Esc while the file hangs
        QTest::addColumn<QString>("said");
        const QString full = QStringLiteral("設定を保存できませんでした（ディスクがいっぱいで settings.ini に書き込めません）。この設定はプログラムを終了するまで使われます");
        QTest::newRow("the file takes them") << int(FileFault::None) << false << QString();
        QTest::newRow("a full disk") << int(FileFault::DiskFull) << false << full;
        QTest::newRow("closed first, the file takes them") << int(FileFault::None) << true << QString();
        QTest::newRow("closed first, a full disk: the counter tells") << int(FileFault::DiskFull) << true << full;
    }
    void aHungFolderHoldsUpNoSave()
    {
        QFETCH(int, fault);
        QFETCH(bool, closedFirst);
        QFETCH(QString, said);
        SettingsFixture f;
        f.files.Put(kFile, "weight_kg=70\n");
        if (fault != int(FileFault::None))
            f.files.FailReplaceOn(kFile, FileFault(fault));
        FormFixture counter(nullptr, &f.settings);
        counter.timer()->stop(); // its ticks are the test's, below
        QVERIFY(f.showActive());
        f.typeInto("interval", "2");
        f.files.HangOn(kFile);
        HangLimit limit(f.files, std::chrono::seconds(20));
        MessageAnswer answer;
        f.press(Qt::Key_Return);
        QVERIFY2(!limit.Expired(), "保存 waited for the file");
        QVERIFY(f.files.WaitForHanging(1, std::chrono::seconds(20)));
        QCOMPARE(f.settings.Current().minIntervalSeconds, 2.0); // in force at once

        // The windows go on: the settings window's ticks, the counter's.
        for (int tick = 0; tick < 4; ++tick)
            QVERIFY(QMetaObject::invokeMethod(f.control<QTimer>("timer1"), "timeout", Qt::DirectConnection));
        counter.tick();
        QCOMPARE(counter.state.lockoutTicks, 7);
        QVERIFY(f.window()->isVisible()); // until the file is written
        // A second on, the window says what it waits for.
        QVERIFY(QMetaObject::invokeMethod(f.control<QTimer>("timer1"), "timeout", Qt::DirectConnection));
        QLabel* saying = f.control<QLabel>("label_saving");
        QVERIFY(saying != nullptr);
        QCOMPARE(saying->text(), QStringLiteral("保存しています…"));
        f.click(f.control("btn_save"));
        QCOMPARE(f.files.Hanging(), 1);
        if (closedFirst) {
            f.press(Qt::Key_Escape);
            QTRY_VERIFY(!f.window()->isVisible());
        }

        f.files.Release();
        QVERIFY(f.work.WaitIdle());
        if (!closedFirst)
            QTRY_VERIFY(!f.window()->isVisible()); // at its tick, after its message
        QCOMPARE(answer.text, closedFirst || said.isEmpty() ? QStringLiteral("(no message)") : said);
        counter.tick();
        QCOMPARE(counter.text("label_log"), closedFirst ? said : QString()); // what no window told, and that alone
        QCOMPARE(f.files.Replaces(kFile), fault == int(FileFault::None) ? 1 : 0);
        if (fault == int(FileFault::None))
            QCOMPARE(f.Saved(SettingKey::MinIntervalSeconds), std::string("2"));
        QVERIFY(!limit.Expired());
    }

    // A value changed and saved again while the first save's file still
    // hangs: the newest is in force and is what the file holds, and the
    // window closes once it is written.
    void aSecondSaveWhileTheFirstHangsWritesTheNewest()
    {
        SettingsFixture f;
        f.files.Put(kFile, "weight_kg=70\n");
        QVERIFY(f.showActive());
        f.typeInto("interval", "2");
        f.files.HangOn(kFile);
        HangLimit limit(f.files, std::chrono::seconds(20));
        f.press(Qt::Key_Return);
        QVERIFY(f.files.WaitForHanging(1, std::chrono::seconds(20)));
        f.typeInto("interval", "3");
        f.press(Qt::Key_Return);
        QCOMPARE(f.settings.Current().minIntervalSeconds, 3.0);
        QVERIFY(f.window()->isVisible()); // until the newest is written
        f.files.Release();
        QVERIFY(f.work.WaitIdle());
        QTRY_VERIFY(!f.window()->isVisible());
        QVERIFY(f.work.WaitIdle());
        QCOMPARE(f.Saved(SettingKey::MinIntervalSeconds), std::string("3"));
        QVERIFY(!limit.Expired());
    }

    // From the counter: Alt+E (held) or its menu opens the one settings
    // window, above the counter; a saved lock-out is the workout's from the
    // counter's next tick.
    void aSavedLockoutReachesTheCounterAtTheNextTick()
    {
        SettingsInForce settings;
        FormFixture counter(nullptr, &settings);
        counter.timer()->stop(); // its ticks are the test's, below
        QVERIFY(counter.showActive());
        QTest::keyPress(counter.input(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(counter.input(), Qt::Key_E, Qt::AltModifier);
        QTest::qWait(kHeldMs);
        QTest::keyRelease(counter.input(), Qt::Key_E, Qt::AltModifier);
        QTest::keyRelease(counter.input(), Qt::Key_Alt);
        QWidget* window = nullptr;
        QTRY_VERIFY((window = VisibleWindowTitled(kSettingsTitle)) != nullptr);
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Opened again from the menu: the same window, at the front.
        QAction* menuItem = nullptr;
        for (QAction* action : counter.form()->actions())
            if (action->text() == QStringLiteral("設定(&E)"))
                menuItem = action;
        QVERIFY(menuItem != nullptr);
        counter.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(counter.form()));
        menuItem->trigger();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(VisibleWindowsTitled(kSettingsTitle), 1);

        auto* interval = window->findChild<QLineEdit*>("textBox_interval");
        interval->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), interval);
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("2"));
        QTest::keyPress(interval, Qt::Key_Return);
        QTest::qWait(kHeldMs);
        QTest::keyRelease(interval, Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(counter.state.lockoutTicks, kLockoutTicks); // not before the tick

        // A workout: a space typed at every tick counts first at the tick
        // after 2 s in ticks (7) of lock-out, not after 6 s (20).
        QWidget* start = counter.control("btn_start");
        QTest::mousePress(start, Qt::LeftButton, {}, start->rect().center());
        QTest::mouseRelease(start, Qt::LeftButton, {}, start->rect().center(), kHeldMs);
        QVERIFY(counter.state.running);
        int counted = 0;
        for (int tick = 1; tick <= 25 && counted == 0; ++tick) {
            QTest::keyPress(counter.input(), Qt::Key_Space, {});
            QTest::keyRelease(counter.input(), Qt::Key_Space, {}, kHeldMs);
            counter.tick();
            if (counter.state.count == 1)
                counted = tick;
        }
        QCOMPARE(counter.state.lockoutTicks, 7);
        QCOMPARE(counted, 9);
    }

    // The captions are the names the notice line gives the settings.
    void theCaptionsNameTheSettingsAsTheNoticeDoes()
    {
        SettingsFixture f;
        const std::pair<const char*, SettingKey> fields[] = { { "steps", SettingKey::StairsSteps },
            { "stairsHeight", SettingKey::StairsStepHeightCm }, { "stepHeight", SettingKey::StepHeightCm },
            { "interval", SettingKey::MinIntervalSeconds }, { "weight", SettingKey::WeightKg },
            { "goal", SettingKey::DailyGoal }, { "exercise", SettingKey::Exercise } };
        for (const auto& [name, key] : fields)
            QCOMPARE(f.control<QLabel>(QStringLiteral("label_") + name)->text(), Q(SettingLabel(key)));
    }

    // Another program (the record window alone) saved the goal after this
    // window was filled: a save of the weight here keeps that goal, in the
    // file and in force.
    void aSaveKeepsWhatAnotherProgramSaved()
    {
        SettingsFixture f;
        f.files.Put(kFile, "daily_goal=30\nweight_kg=60\n");
        f.settings.BeginLoad();
        QTRY_VERIFY(f.settings.Generation() > 1 || (f.settings.ApplyLoaded(), f.settings.Generation() > 1));
        QVERIFY(f.showActive());
        QTRY_COMPARE(f.box("goal")->text(), QStringLiteral("30"));
        f.files.Put(kFile, "daily_goal=50\nweight_kg=60\n");
        f.typeInto("weight", "70");
        f.press(Qt::Key_Return);
        QTRY_VERIFY(!f.window()->isVisible());
        const SettingsRead read = ParseSettings(f.files.Content(kFile));
        QCOMPARE(Q(ValueText(read.settings, SettingKey::DailyGoal)), QStringLiteral("50"));
        QCOMPARE(Q(ValueText(read.settings, SettingKey::WeightKg)), QStringLiteral("70"));
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                f.settings.LookWhenDue(std::chrono::steady_clock::now());
                return f.settings.Current().dailyGoal.value_or(0);
            }(),
            50, 10000);
    }

    // Another program's save, seen at a look, shows in the open window's
    // untouched fields; what the person typed stays.
    void anotherProgramsSaveShowsInTheWindow()
    {
        SettingsFixture f;
        f.files.Put(kFile, "daily_goal=30\nweight_kg=60\n");
        f.settings.BeginLoad();
        QVERIFY(f.showActive());
        QTRY_COMPARE(f.box("goal")->text(), QStringLiteral("30"));
        f.typeInto("weight", "61");
        f.files.Put(kFile, "daily_goal=50\nweight_kg=65\n");
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                f.settings.LookWhenDue(std::chrono::steady_clock::now()); // as the counter's tick does
                return f.box("goal")->text();
            }(),
            QStringLiteral("50"), 10000);
        QCOMPARE(f.box("weight")->text(), QStringLiteral("61"));
    }

    // A program has one settings window: a second Alt+E in the counter, and
    // 設定… in its record window, bring the same one to the front, kept
    // above the counter, which is on top too.
    void oneSettingsWindowForTheCounterAndItsRecord()
    {
        MemoryFiles files;
        WorkoutLog log { files, MemoryLocation() };
        SettingsInForce settings;
        FormFixture counter(&log, &settings);
        QVERIFY(counter.showActive());
        const auto altKey = [&](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QTest::keyPress(focus, key, Qt::AltModifier);
            QTest::qWait(kHeldMs);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : focus, key, Qt::AltModifier);
        };
        altKey(Qt::Key_E);
        QWidget* window = nullptr;
        QTRY_VERIFY((window = VisibleWindowTitled(kSettingsTitle)) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->windowHandle() != nullptr);
        QCOMPARE(window->windowHandle()->transientParent(), counter.form()->windowHandle());
        counter.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(counter.form()));
        altKey(Qt::Key_E);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(VisibleWindowsTitled(kSettingsTitle), 1);

        counter.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(counter.form()));
        altKey(Qt::Key_R);
        QWidget* record = nullptr;
        QTRY_VERIFY((record = VisibleWindowTitled(QStringLiteral("トレルヴォ 記録"))) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(record));
        auto* button = record->findChild<QAbstractButton*>("btn_settings");
        QVERIFY(button != nullptr);
        const QPoint centre = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre, kHeldMs);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(VisibleWindowsTitled(kSettingsTitle), 1);
        QCOMPARE(VisibleWindowTitled(kSettingsTitle), window);
    }

    // Made from the counter's record window, the settings window is that
    // window's: kept above it (it had the keyboard, and is on top too), and
    // closed with it. The counter's next Alt+E makes one of its own.
    void theSettingsWindowMadeFromTheRecordIsItsOwn()
    {
        MemoryFiles files;
        WorkoutLog log { files, MemoryLocation() };
        SettingsInForce settings;
        FormFixture counter(&log, &settings);
        QVERIFY(counter.showActive());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyPress(focus, Qt::Key_R, Qt::AltModifier);
        QTest::keyRelease(focus, Qt::Key_R, Qt::AltModifier, kHeldMs);
        QWidget* record = nullptr;
        QTRY_VERIFY((record = VisibleWindowTitled(QStringLiteral("トレルヴォ 記録"))) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(record));
        auto* button = record->findChild<QAbstractButton*>("btn_settings");
        QVERIFY(button != nullptr);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center(), kHeldMs);
        QWidget* window = nullptr;
        QTRY_VERIFY((window = VisibleWindowTitled(kSettingsTitle)) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->windowHandle()->transientParent(), record->windowHandle());

        record->close();
        QTRY_COMPARE(VisibleWindowsTitled(kSettingsTitle), 0);
        counter.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(counter.form()));
        focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyPress(focus, Qt::Key_E, Qt::AltModifier);
        QTest::keyRelease(focus, Qt::Key_E, Qt::AltModifier, kHeldMs);
        QTRY_VERIFY((window = VisibleWindowTitled(kSettingsTitle)) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->windowHandle()->transientParent(), counter.form()->windowHandle());
    }

    // The record window opens its own settings window, also when it runs
    // alone; it goes when the record window closes.
    void theRecordWindowOpensItsOwn()
    {
        CountedWork work;
        MemoryFiles files;
        FakeClock clock;
        SettingsInForce settings;
        RecordForm record(files, MemoryLocation(), clock, &settings, work);
        record.Show();
        FormWindow& recordWindow = forms::qt::WindowOf(record);
        QVERIFY(QTest::qWaitForWindowActive(&recordWindow));
        auto* button = recordWindow.findChild<QAbstractButton*>("btn_settings");
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QStringLiteral("設定…"));
        const QPoint centre = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre, kHeldMs);
        QWidget* window = nullptr;
        QTRY_VERIFY((window = VisibleWindowTitled(kSettingsTitle)) != nullptr);
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* goal = window->findChild<QLineEdit*>("textBox_goal");
        goal->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), goal);
        QTest::keyClicks(goal, QStringLiteral("50"));
        QTest::keyPress(goal, Qt::Key_Return);
        QTest::qWait(kHeldMs);
        QTest::keyRelease(goal, Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(settings.Current().dailyGoal.value_or(0), 50);

        // Alt+E, the counter's key, opens it from the record window too.
        recordWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&recordWindow));
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTest::qWait(kHeldMs);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY((window = VisibleWindowTitled(kSettingsTitle)) != nullptr);
        QCOMPARE(window->findChild<QLineEdit*>("textBox_goal")->text(), QStringLiteral("50"));
        record.Close();
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(work.WaitIdle()); // the reader's last look, before the files go
    }
};

QTEST_MAIN(SettingsFormTest)
#include "test_settings_form.moc"
