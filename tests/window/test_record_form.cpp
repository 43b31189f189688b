// The record window over a log of the test's own (in memory) and a clock that
// stands still: its figures, list and chart, read as a person and a screen
// reader read them, and kept up to date while it is open.
#include "fake_background.h"
#include "files/fake_files.h"
#include "fake_ports.h"
#include "form_peer.h"
#include "form_window.h"
#include "record_form.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QAccessible>
#include <QDesktopServices>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

const std::string kLog = MemoryLocation().logFile;

std::string Row(const char* date, int count, int elapsed, bool stopped = true)
{
    const int tenths = (2 * elapsed * 10 + count) / (2 * count);
    return std::string(date) + ",07:00:00,07:10:00," + std::to_string(count) + "," + std::to_string(elapsed) + ","
        + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ",+09:00," + (stopped ? "1" : "0") + ",,\r\n";
}

// A row with the effort the counter keeps: METs, and kcal or none.
std::string RowWithEffort(const char* date, int count, int elapsed, const char* mets, const char* kcal)
{
    std::string row = Row(date, count, elapsed);
    return row.substr(0, row.size() - 4) + "," + mets + "," + kcal + "\r\n";
}

// Today is 2024-01-05 (the fake clock's day, local time UTC), a Friday.
std::string ALog()
{
    return "\xEF\xBB\xBF" + std::string(kLogHeader) + "\r\n" + Row("2023-12-20", 20, 160)
        + Row("2024-01-03", 58, 406) + Row("2024-01-04", 30, 300, false) + Row("2024-01-05", 25, 175);
}

// A daily goal and a weight: every figure shows, the calories too, and
// the chart has its goal line.
Settings GoalAndWeight(int goal = 40)
{
    Settings settings;
    settings.dailyGoal = goal;
    settings.weightKg = 60;
    return settings;
}

// What the figures read while the log cannot be read, with a weight.
QStringList NoFigures()
{
    QStringList none;
    for (const char* caption : { "今日", "今日の消費カロリー", "今週", "今週の消費カロリー", "今月", "今月の消費カロリー",
             "合計", "1日の最多", "1回の運動での最多", "連続日数", "今月の目標達成", "今週の運動量" })
        none << QString::fromUtf8(caption) + " —";
    return none;
}

struct RecordFixture {
    CountedWork work;
    MemoryFiles files;
    FakeClock clock;
    SettingsInForce settings { nullptr, work };
    std::unique_ptr<RecordForm> form;

    explicit RecordFixture(const std::string& log, const std::optional<Settings>& use = std::nullopt)
    {
        if (!log.empty())
            files.Put(kLog, log);
        if (use)
            settings.Use(*use);
        form = std::make_unique<RecordForm>(files, MemoryLocation(), clock, &settings, work);
    }
    // The window's work ends before the files it calls go.
    ~RecordFixture()
    {
        form.reset();
        if (!work.WaitIdle())
            qFatal("work beside the record window never ended");
    }
    FormWindow* window() const { return &forms::qt::WindowOf(*form); }
    QTimer* timer() const { return window()->findChild<QTimer*>("timer1"); }
    // One tick of the window's timer, as the event loop raises it.
    bool tick() const { return QMetaObject::invokeMethod(timer(), "timeout", Qt::DirectConnection); }
    // The work handed over so far has ended, and the window has taken what
    // it found at a tick.
    bool settled() const { return work.WaitIdle() && tick(); }
    // The value field a screen reader names `caption`.
    QLabel* field(const char* caption) const
    {
        for (QLabel* label : window()->findChildren<QLabel*>())
            if (label->accessibleName() == QString::fromUtf8(caption))
                return label;
        return nullptr;
    }
    QString value(const char* caption) const
    {
        QLabel* label = field(caption);
        return label ? label->text() : "(none)";
    }
    // Every figure the window shows, by its caption: the calories' only
    // while they show.
    QStringList figures() const
    {
        QStringList shown;
        for (const char* caption : { "今日", "今日の消費カロリー", "今週", "今週の消費カロリー", "今月", "今月の消費カロリー",
                 "合計", "1日の最多", "1回の運動での最多", "連続日数", "今月の目標達成", "今週の運動量" }) {
            QLabel* label = field(caption);
            if (label == nullptr || !label->isHidden())
                shown << QString::fromUtf8(caption) + " " + value(caption);
        }
        return shown;
    }
    // The colours the chart is painted in now, as a person sees them.
    QSet<QRgb> chartColours() const
    {
        const QImage image = chart()->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return colours;
    }
    QString cell(int row, int column) const { return list()->model()->index(row, column).data().toString(); }
    QTreeView* list() const { return window()->findChild<QTreeView*>("listView_workouts"); }
    QWidget* chart() const { return window()->findChild<QWidget*>("chart1"); }
    bool shown(std::size_t rows) const
    {
        return QTest::qWaitFor([&] { return form->Rows().size() == rows; }, 10000);
    }
};

// The chart shows its axes alone: no bar, no pace, no goal line in its
// colours; today's place under the axis (orange, a few pixels high) may show.
void ChartShowsNoFigure(const RecordFixture& f)
{
    const QSet<QRgb> colours = f.chartColours();
    for (const QRgb figure : { qRgb(0x41, 0x69, 0xE1), qRgb(0xC0, 0x00, 0x00), qRgb(0x00, 0x80, 0x00) })
        QVERIFY2(!colours.contains(figure & 0xFFFFFF), qPrintable(QString::number(figure, 16)));
    const QImage image = f.chart()->grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        int orange = 0;
        for (int y = 0; y < image.height(); ++y)
            orange += (image.pixel(x, y) & 0xFFFFFF) == (qRgb(0xFF, 0xA5, 0x00) & 0xFFFFFF) ? 1 : 0;
        QVERIFY2(orange <= 3 * image.devicePixelRatio() + 1, "today's bar");
    }
}

// Answers the modal windows that come up: in the save dialog, reads the name
// it proposes, then puts `name` in its name field and accepts (or cancels,
// when `name` is empty), and says yes when it asks whether to replace a
// file; in a message box after it, reads the text and presses OK. (Typing into the dialog is left to the desktop test: here its
// completer, listing the folder's files while a name is typed, would take
// the Enter.)
// Answers the question before a delete as a person does: はい, いいえ or Esc,
// and reads it; then reads a message box after it and presses OK.
class QuestionAnswers : public QObject {
public:
    explicit QuestionAnswers(QString answer, const std::string& item = RecordForm::kDeleteItem)
        : answer_(std::move(answer))
        , item_(QString::fromStdString(item))
    {
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, &QuestionAnswers::look);
        poll_.start();
    }
    QString question = "(no question)";
    QString message;

private:
    void look()
    {
        auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            menu && menu->isVisible() && !modal && !chose_) {
            for (QAction* action : menu->actions())
                if (action->text() == item_ && action->isEnabled()) {
                    chose_ = true; // a later menu is another person's
                    menu->setActiveAction(action);
                    // Queued: the question it opens must find this poll free.
                    QMetaObject::invokeMethod(menu, [menu] { QTest::keyClick(menu, Qt::Key_Return); },
                        Qt::QueuedConnection);
                    return;
                }
            menu->close();
            return;
        }
        QMessageBox* box = modal;
        if (!box || !box->isVisible() || box == answered_)
            return;
        answered_ = box;
        if (box->objectName() == QStringLiteral("questionBox")) {
            question = box->text();
            if (answer_ == QStringLiteral("Esc")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer_)
                    button->click();
            return;
        }
        message = box->text();
        box->accept();
    }

    QString answer_;
    QString item_; // the menu item chosen
    bool chose_ = false;
    QTimer poll_;
    QPointer<QWidget> answered_;
};

class ModalAnswers : public QObject {
public:
    explicit ModalAnswers(QString name)
        : name_(std::move(name))
    {
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, &ModalAnswers::look);
        poll_.start();
    }
    QString proposed = "(no save dialog)";
    int dialogs = 0; // save dialogs shown
    QString message;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == answered_)
            return;
        answered_ = modal;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++dialogs;
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            proposed = edit ? edit->text() : "(no name field)";
            if (name_.isEmpty() || !edit) {
                dialog->reject();
                return;
            }
            edit->setText(name_);
            // A slot (protected in QFileDialog), queued: it may ask a question of
            // its own, which this poll must be free to answer.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click(); // the dialog's own question: replace the file? yes
                return;
            }
            message = box->text();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        }
    }

    QString name_;
    QTimer poll_;
    QPointer<QWidget> answered_;
};

} // namespace

// A button pressed with the pointer, held, and let go.
void Click(QAbstractButton* button)
{
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre, 80);
}

constexpr int kHeldMs = 80; // how long a person holds a button down
constexpr std::chrono::seconds kHangPatience { 20 }; // a hang the test has not let go by then would never end

// Takes the URLs the desktop's opener would get.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class RecordFormTest : public QObject {
    Q_OBJECT

private slots:
    // Delete, or the list's menu, asks, and deletes the row of the list's
    // place: the log rewritten without it, every other byte as it was, the
    // row kept in workouts-deleted.csv; a screen reader hears how to take it
    // back, and Ctrl+Z, the 元に戻す button (Alt+U) or the menu's 元に戻す
    // put it back in its place. A workout a crash cut short (（途中）) goes
    // as any other.
    void deleteAndPutBack_data()
    {
        QTest::addColumn<int>("listRow");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("gone"); // the log's line that goes, or "" for none
        QTest::addColumn<QString>("putBack"); // Ctrl+Z, Alt+U, button or menu
        QTest::newRow("the newest, はい") << 0 << "はい" << false
                                        << "2024/1/5 7時00分の運動（25回）を記録から削除しますか？"
                                        << QString::fromStdString(Row("2024-01-05", 25, 175)) << "Ctrl+Z";
        QTest::newRow("a middle one, by the menu") << 2 << "はい" << true
                                                  << "2024/1/3 7時00分の運動（58回）を記録から削除しますか？"
                                                  << QString::fromStdString(Row("2024-01-03", 58, 406)) << "menu";
        QTest::newRow("the oldest, はい") << 3 << "はい" << false
                                        << "2023/12/20 7時00分の運動（20回）を記録から削除しますか？"
                                        << QString::fromStdString(Row("2023-12-20", 20, 160)) << "button";
        QTest::newRow("いいえ keeps it") << 0 << "いいえ" << false
                                     << "2024/1/5 7時00分の運動（25回）を記録から削除しますか？" << QString()
                                     << QString();
        QTest::newRow("Esc keeps it") << 3 << "Esc" << true
                                    << "2023/12/20 7時00分の運動（20回）を記録から削除しますか？" << QString()
                                    << QString();
        QTest::newRow("a workout cut short, by Delete")
            << 1 << "はい" << false << "2024/1/4 7時00分の運動（30回）を記録から削除しますか？"
            << QString::fromStdString(Row("2024-01-04", 30, 300, false)) << "Alt+U";
        QTest::newRow("a workout cut short, by the menu")
            << 1 << "はい" << true << "2024/1/4 7時00分の運動（30回）を記録から削除しますか？"
            << QString::fromStdString(Row("2024-01-04", 30, 300, false)) << "menu";
    }
    void deleteAndPutBack()
    {
        QFETCH(int, listRow);
        QFETCH(QString, answer);
        QFETCH(bool, byMenu);
        QFETCH(QString, question);
        QFETCH(QString, gone);
        QFETCH(QString, putBack);
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        f.list()->setFocus();
        QTRY_VERIFY(f.list()->hasFocus());
        f.list()->setCurrentIndex(f.list()->model()->index(listRow, 0));

        QuestionAnswers person(answer);
        if (byMenu) {
            const QRect cell = f.list()->visualRect(f.list()->model()->index(listRow, 0));
            QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), f.list()->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(f.list()->viewport(), &click); // returns when the menu and its question are done
        } else {
            QTest::keyClick(f.list(), Qt::Key_Delete); // returns when the question is answered
        }
        QCOMPARE(person.question, question);
        QVERIFY(f.form->SettleEdits());
        const std::string expected = gone.isEmpty() ? ALog() : [&] {
            std::string log = ALog();
            log.erase(log.find(gone.toStdString()), gone.toStdString().size());
            return log;
        }();
        QCOMPARE(QByteArray::fromStdString(f.files.Content(kLog)), QByteArray::fromStdString(expected));
        auto* putBackButton = f.window()->findChild<QAbstractButton*>("btn_putBack");
        QVERIFY(putBackButton != nullptr);
        QCOMPARE(putBackButton->text(), QStringLiteral("元に戻す"));
        if (gone.isEmpty()) {
            QVERIFY(!f.files.Exists(MemoryLocation().deletedFile));
            QVERIFY(!putBackButton->isEnabled()); // nothing to put back
            return;
        }
        QTRY_COMPARE(f.form->Rows().size(), std::size_t(3)); // at once, before the reader looks again
        QCOMPARE(f.list()->model()->rowCount(), 3);
        QCOMPARE(QByteArray::fromStdString(f.files.Content(MemoryLocation().deletedFile)),
            QByteArray::fromStdString("\xEF\xBB\xBF" + std::string(kLogHeader) + "\r\n" + gone.toStdString()));
        QCOMPARE(f.list()->accessibleDescription(), QStringLiteral("削除しました。元に戻すには Ctrl+Z"));
        QVERIFY(putBackButton->isVisible() && putBackButton->isEnabled());
        QVERIFY(putBackButton->focusPolicy() & Qt::TabFocus);

        // The window has the keyboard again after the question, as on a desktop
        // (the offscreen platform gives it back to no window by itself).
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        if (putBack == QStringLiteral("Ctrl+Z")) {
            QTest::keyClick(f.list(), Qt::Key_Z, Qt::ControlModifier);
        } else if (putBack == QStringLiteral("Alt+U")) {
            QTest::keyClick(f.list(), Qt::Key_U, Qt::AltModifier);
        } else if (putBack == QStringLiteral("button")) {
            putBackButton->setFocus(); // Tab's way to it: the button takes the space as a person presses it
            QTRY_VERIFY(putBackButton->hasFocus());
            QTest::keyClick(putBackButton, Qt::Key_Space);
        } else {
            QuestionAnswers menu(QString(), RecordForm::kPutBackItem);
            const QRect cell = f.list()->visualRect(f.list()->model()->index(0, 0));
            QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), f.list()->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(f.list()->viewport(), &click);
        }
        QVERIFY(f.form->SettleEdits());
        QTRY_COMPARE(f.form->Rows().size(), std::size_t(4));
        QCOMPARE(QByteArray::fromStdString(f.files.Content(kLog)), QByteArray::fromStdString(ALog()));
        QCOMPARE(f.list()->accessibleDescription(), QStringLiteral("元に戻しました"));
        QVERIFY(!putBackButton->isEnabled()); // the one delete is back
    }

    // A log another program holds: the delete is refused with the reason,
    // and nothing changes.
    void aRefusedDeleteChangesNothing()
    {
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        f.files.FailReplaceOn(kLog, FileFault::InUse);
        f.list()->setFocus();
        QTRY_VERIFY(f.list()->hasFocus());
        f.list()->setCurrentIndex(f.list()->model()->index(0, 0));
        QuestionAnswers person("はい");
        QTest::keyClick(f.list(), Qt::Key_Delete);
        QTRY_COMPARE(person.message, QStringLiteral("削除できませんでした（workouts.csv を開いているプログラムを閉じてください）"));
        QCOMPARE(QByteArray::fromStdString(f.files.Content(kLog)), QByteArray::fromStdString(ALog()));
        QVERIFY(!f.files.Exists(MemoryLocation().deletedFile));
        QCOMPARE(f.form->Rows().size(), std::size_t(4));
    }

    void figuresAndList()
    {
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        QCOMPARE(f.window()->windowTitle(), QStringLiteral("トレルヴォ 記録"));
        QCOMPARE(f.value("今日"), QStringLiteral("25回"));
        QCOMPARE(f.value("今週"), QStringLiteral("113回"));
        QCOMPARE(f.value("今月"), QStringLiteral("113回"));
        QCOMPARE(f.value("合計"), QStringLiteral("133回（運動4回）"));
        QCOMPARE(f.value("1日の最多"), QStringLiteral("58回（2024/1/3）"));
        QCOMPARE(f.value("1回の運動での最多"), QStringLiteral("58回（2024/1/3）"));
        QCOMPARE(f.value("連続日数"), QStringLiteral("3日"));
        // Newest first; a workout recovered after a crash is marked.
        QAbstractItemModel* model = f.list()->model();
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("2024/1/5"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("2024/1/4（途中）"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("7時 00分 00秒"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("25"));
        QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("2分 55秒"));
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("7秒"));
        // Rows without their effort, reckoned with the settings (13 steps of
        // 20 cm, 7 s a repetition: 19.4 METs); no weight, no kcal.
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("19.4"));
        QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("—"));
        QCOMPARE(f.value("今月の目標達成"), QStringLiteral("目標なし"));
        QVERIFY(f.field("今日の消費カロリー")->isHidden());
    }

    // Beside the week's effort, what it counts: the note right under its
    // value, whole, at its right edge.
    void theWeeksEffortSaysWhatItCounts()
    {
        RecordFixture f(ALog());
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        auto* note = f.window()->findChild<QLabel*>("label_weekEffortNote");
        QVERIFY(note != nullptr);
        QCOMPARE(note->text(), QStringLiteral("3メッツ以上の運動だけを数えます"));
        QVERIFY(note->isVisible());
        const QRect value = f.field("今週の運動量")->geometry();
        QVERIFY(note->geometry().top() > value.bottom());
        QVERIFY(note->geometry().top() - value.bottom() < 8);
        QVERIFY(qAbs(note->geometry().right() - value.right()) < 2);
        QVERIFY(note->sizeHint().width() <= note->width());
    }

    void anEmptyLog()
    {
        RecordFixture f("");
        QVERIFY(f.settled()); // no log yet: an empty record, once it has looked
        QCOMPARE(f.form->Rows().size(), std::size_t(0));
        QCOMPARE(f.value("今日"), QStringLiteral("0回"));
        QCOMPARE(f.value("合計"), QStringLiteral("0回（運動0回）"));
        QCOMPARE(f.value("1日の最多"), QStringLiteral("0回（—）"));
        QCOMPARE(f.value("連続日数"), QStringLiteral("0日"));
        QCOMPARE(f.list()->model()->rowCount(), 0);
    }

    // With a daily goal and a weight: today against the goal, the days at
    // it, the week's effort and the calories beside the figures, METs and
    // kcal in the list. A row of 8 fields (before rows had their effort) is
    // reckoned with the settings; a row with METs but no kcal gets them from
    // the weight. A change of the settings shows at the window's next look.
    void againstTheGoalWithEffortAndCalories()
    {
        Settings settings;
        settings.dailyGoal = 40;
        settings.weightKg = 60;
        RecordFixture f("\xEF\xBB\xBF" + std::string(kLogHeader) + "\r\n"
                + RowWithEffort("2024-01-03", 58, 406, "5.0", "200")
                + "2024-01-04,07:00:00,07:10:00,30,300,10.0,+09:00,1\r\n"
                + RowWithEffort("2024-01-05", 25, 175, "6.0", ""),
            settings);
        QVERIFY(f.shown(3));
        QCOMPARE(f.value("今日"), QStringLiteral("25回（目標 40回まで あと15回）"));
        QCOMPARE(f.value("今月の目標達成"), QStringLiteral("1日"));
        // 5.0 × 406 s + 13.9 × 300 s (30 in 5 minutes up 13 steps of 20 cm) + 6.0 × 175 s
        QCOMPARE(f.value("今週の運動量"), QStringLiteral("2.0 メッツ・時（目安 週4）"));
        QCOMPARE(f.value("今日の消費カロリー"), QStringLiteral("18 kcal"));
        QCOMPARE(f.value("今週の消費カロリー"), QStringLiteral("291 kcal"));
        QCOMPARE(f.value("今月の消費カロリー"), QStringLiteral("291 kcal"));
        QVERIFY(!f.field("今日の消費カロリー")->isHidden());
        QAbstractItemModel* model = f.list()->model();
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("メッツ"));
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("kcal"));
        QCOMPARE(QStringList({ f.cell(0, 5), f.cell(0, 6), f.cell(1, 5), f.cell(1, 6), f.cell(2, 5), f.cell(2, 6) }),
            QStringList({ "6.0", "18", "13.9", "73", "5.0", "200" }));
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(f.chart());
        QCOMPARE(chart->text(QAccessible::Description),
            QStringLiteral("過去8週間：合計 113回、最多の日 58回（1/3）、目標 40回、今週の運動量 2.0 メッツ・時"));

        settings.dailyGoal = 20;
        settings.weightKg.reset();
        f.settings.Use(settings);
        QTRY_COMPARE(f.value("今日"), QStringLiteral("25回（目標 20回 達成）"));
        QCOMPARE(f.value("今月の目標達成"), QStringLiteral("3日"));
        QVERIFY(f.field("今日の消費カロリー")->isHidden());
        QVERIFY(f.field("今月の消費カロリー")->isHidden());
        // Without a weight a row keeps its own kcal and gets none.
        QCOMPARE(QStringList({ f.cell(0, 6), f.cell(1, 6), f.cell(2, 6) }), QStringList({ "—", "—", "200" }));
        QVERIFY(chart->text(QAccessible::Description).contains("、目標 20回、"));
    }

    // The chart, read from its pixels: the best day's bar is the tallest and
    // the bars are in proportion, an empty day is empty, today's bar has its
    // own colour.
    void theChartFromItsPixels()
    {
        RecordFixture f(ALog());
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QVERIFY(f.shown(4));
        const QImage image = f.chart()->grab().toImage();
        const qreal scale = f.chart()->devicePixelRatioF();
        // The longest run of a bar's colours in a column: its bar's height
        // (today's mark under the axis is a short run of its own).
        const auto barAt = [&](int x, QColor* colour) {
            int longest = 0, run = 0;
            for (int y = int(image.height() / scale) - 1; y >= 0; --y) {
                const QColor c = image.pixelColor(int(x * scale), int(y * scale));
                if (c == QColor(0x41, 0x69, 0xE1) || c == QColor(0xFF, 0xA5, 0x00)) {
                    if (++run > longest) {
                        longest = run;
                        *colour = c;
                    }
                } else {
                    run = 0;
                }
            }
            return longest;
        };
        // Find the bars by scanning the plot left to right.
        QList<QPair<int, QColor>> bars;
        QColor colour;
        int lastHeight = 0;
        for (int x = 0; x < int(image.width() / scale); ++x) {
            const int height = barAt(x, &colour);
            if (height > 3 && lastHeight == 0)
                bars << qMakePair(height, colour);
            lastHeight = height > 3 ? height : 0;
        }
        QCOMPARE(bars.size(), 4); // 12/20, 1/3, 1/4, 1/5; the empty days between draw nothing
        QCOMPARE(bars[3].second, QColor(0xFF, 0xA5, 0x00)); // today
        QCOMPARE(bars[1].second, QColor(0x41, 0x69, 0xE1));
        int tallest = 0;
        for (int i = 0; i < 4; ++i)
            if (bars[i].first > bars[tallest].first)
                tallest = i;
        QCOMPARE(tallest, 1); // 58 on 1/3
        QVERIFY(qAbs(double(bars[0].first) / bars[1].first - 20.0 / 58.0) < 0.03);
        QVERIFY(qAbs(double(bars[2].first) / bars[1].first - 30.0 / 58.0) < 0.03);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(f.chart());
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Description),
            QStringLiteral("過去8週間：合計 133回、最多の日 58回（1/3）、今週の運動量 4.3 メッツ・時"));
    }

    // A magnifier or a review cursor follows an object to where it says it
    // is: every object of the window says it is inside the window. A row
    // scrolled out of the list's view says where it is in the list, and that
    // it is not showing, so nothing follows it there.
    void everyAccessibleObjectIsInsideTheWindow()
    {
        std::string log = "\xEF\xBB\xBF" + std::string(kLogHeader) + "\r\n";
        for (int day = 1; day <= 31; ++day)
            log += Row(QStringLiteral("2023-12-%1").arg(day, 2, 10, QLatin1Char('0')).toUtf8().constData(), 20 + day, 200);
        RecordFixture f(log);
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QVERIFY(f.shown(31));
        // The list lays its rows out, as it does before a screen reader can ask.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.list());
        QTRY_COMPARE(list->childCount(), (31 + 1) * 7);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.window());
        QVERIFY(window != nullptr);
        const QRect inside = window->rect();
        QVERIFY(!inside.isEmpty());
        QList<QAccessibleInterface*> stack { window };
        int seen = 0, notShowing = 0;
        while (!stack.isEmpty()) {
            QAccessibleInterface* node = stack.takeLast();
            ++seen;
            const QRect rect = node->rect();
            if (node->state().invisible && (node->role() == QAccessible::Cell || node->role() == QAccessible::TreeItem)) {
                ++notShowing;
                continue;
            }
            QVERIFY2(inside.contains(rect.topLeft()) && (rect.isEmpty() || inside.contains(rect)),
                qPrintable(QStringLiteral("%1 (%2, role %3) at %4,%5 %6x%7, the window at %8,%9 %10x%11")
                               .arg(node->text(QAccessible::Name), node->object() ? node->object()->objectName() : QString())
                               .arg(int(node->role()))
                               .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                               .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())));
            for (int i = 0; i < node->childCount(); ++i)
                stack << node->child(i);
        }
        QVERIFY2(seen > 31 * 7, qPrintable(QString::number(seen))); // every cell of every row was asked
        QVERIFY(notShowing > 0); // 31 rows do not fit: some are out of view
    }

    void theRangeChoice()
    {
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        f.window()->findChild<QRadioButton*>("radioButton_year")->click();
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(f.chart());
        QCOMPARE(chart->text(QAccessible::Description),
            QStringLiteral("過去1年：合計 133回、最多の週 113回（1/1からの週）、今週の運動量 4.3 メッツ・時"));
        f.window()->findChild<QRadioButton*>("radioButton_weeks")->click();
        QVERIFY(chart->text(QAccessible::Description).startsWith("過去8週間"));

        // A held click on an option chooses it and takes the keyboard there,
        // so that the arrow keys go on from it.
        QRadioButton* year = f.window()->findChild<QRadioButton*>("radioButton_year");
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        QTest::mousePress(year, Qt::LeftButton, {}, year->rect().center());
        QTest::mouseRelease(year, Qt::LeftButton, {}, year->rect().center(), kHeldMs);
        QVERIFY(year->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), year);
    }

    // A workout stopped while the window is open, by this program or
    // another, shows within two seconds: the window watches the file.
    void aNewWorkoutShowsWhileOpen()
    {
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        f.files.Put(kLog, ALog() + Row("2024-01-05", 40, 300));
        QVERIFY(f.shown(5));
        QCOMPARE(f.value("今日"), QStringLiteral("65回"));
        QCOMPARE(f.list()->model()->index(0, 2).data().toString(), QStringLiteral("40"));
    }

    // Esc closes it, and Tab reaches the range choice, the list and 閉じる.
    void byKeyboard()
    {
        RecordFixture f(ALog());
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        // It opens with the keyboard on its first tab stop, as a dialog does.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
            QStringLiteral("radioButton_weeks"));
        QVERIFY(f.shown(4));
        QTest::qWait(1000);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
            QStringLiteral("radioButton_weeks"));
        QList<QWidget*> reached;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.window(), Qt::Key_Tab);
            if (QWidget* focus = QApplication::focusWidget(); focus && !reached.contains(focus))
                reached << focus;
        }
        QStringList names;
        for (QWidget* widget : reached)
            names << widget->objectName();
        QVERIFY2(names.contains("radioButton_weeks") && names.contains("listView_workouts") && names.contains("btn_close"),
            qPrintable(names.join(",")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.window()->isVisible());
    }

    // Enter presses the button that has the keyboard, as in a dialog.
    void enterPressesTheFocusedButton()
    {
        RecordFixture f(ALog());
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        auto* close = f.window()->findChild<QAbstractButton*>("btn_close");
        close->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(close->hasFocus());
        QTest::keyClick(close, Qt::Key_Return);
        QTRY_VERIFY(!f.window()->isVisible());
    }

    // Not over the log itself: it holds more than the rows read, and the
    // counter may be writing to it.
    void noExportOverTheLog()
    {
        QTemporaryDir scratch; // its own, beside any other run of the suite
        QVERIFY(scratch.isValid());
        const QString folder = scratch.path();
        const std::string log = (folder + "/workouts.csv").toStdString();
        std::FILE* file = std::fopen(log.c_str(), "wb");
        QVERIFY(file != nullptr);
        const std::string content = ALog() + "a line of the user's own\r\n";
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
        FakeClock clock;
        RecordForm form(SystemFiles(), LogLocationIn(folder.toStdString(), QDir::tempPath().toStdString()), clock);
        QVERIFY(QTest::qWaitFor([&] { return form.Rows().size() == 4; }, 10000));
        form.Show();
        ModalAnswers person(folder + "/workouts.csv");
        forms::qt::WindowOf(form).findChild<QAbstractButton*>("btn_export")->click();
        QTRY_COMPARE(person.message, QString::fromStdString(RecordForm::kExportOverLogText)); // at a tick
        QFile written(folder + "/workouts.csv");
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray::fromStdString(content));
    }

    // A log that is there and cannot be read is told under the list, not
    // shown as an empty record, and no copy of it is saved; once it can be
    // read, its rows show and the notice goes.
    void anUnreadableLogIsTold_data()
    {
        QTest::addColumn<bool>("seen");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        QTest::newRow("a link, seen but not read") << true << int(FileFault::NotRegularFile)
                                                  << "記録を読めませんでした（workouts.csv が通常のファイルではありません）";
        QTest::newRow("held by another program") << true << int(FileFault::InUse)
            << "記録を読めませんでした（workouts.csv を開いているプログラムを閉じてください）";
        QTest::newRow("a folder with no rights") << false << int(FileFault::AccessDenied)
                                                 << "記録を読めませんでした（workouts.csv を読む権限がありません）";
    }
    void anUnreadableLogIsTold()
    {
        QFETCH(bool, seen);
        QFETCH(int, fault);
        QFETCH(QString, notice);
        RecordFixture f("", GoalAndWeight());
        f.files.Put(kLog, ALog());
        if (seen)
            f.files.FailReadOn(kLog, FileFault(fault));
        else
            f.files.FailOn(kLog, FileFault(fault));
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        auto* label = f.window()->findChild<QLabel*>("label_notice");
        QVERIFY(label != nullptr);
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->text(), notice);
        QCOMPARE(f.value("記録の読み込み"), notice); // read by a screen reader as the figures are
        // No figure is made up while it cannot be read, the chart shows its axes alone.
        QCOMPARE(f.figures(), NoFigures());
        ChartShowsNoFigure(f);
        // Nothing in view covers another: the list makes room for it.
        QVERIFY(!label->geometry().intersects(f.list()->geometry()));
        QVERIFY(!label->geometry().intersects(f.window()->findChild<QWidget*>("btn_export")->geometry()));

        const QString path = QDir::tempPath() + "/trelvo-export-unreadable.csv";
        ModalAnswers person(path);
        f.window()->findChild<QAbstractButton*>("btn_export")->click();
        QCOMPARE(person.proposed, QStringLiteral("(no save dialog)"));
        QCOMPARE(person.message, QString(notice).replace("記録を読めませんでした", "記録を読めないため、CSVに保存できません"));
        QVERIFY(!f.files.Exists(path.toStdString()));

        f.files.Heal();
        QVERIFY(f.shown(4));
        QTRY_VERIFY(!label->isVisible());
        QCOMPARE(f.value("合計"), QStringLiteral("133回（運動4回）"));
        QVERIFY(f.value("今日の消費カロリー").endsWith(" kcal"));
        QVERIFY(f.chartColours().contains(qRgb(0x41, 0x69, 0xE1) & 0xFFFFFF));
    }

    // A log that was read and cannot be read again (it grew while another
    // program held it): the figures it showed go, as they no longer tell
    // what it holds; the list keeps the workouts read. Once it reads
    // again, the figures are those of what it holds then.
    void aLogThatCannotBeReadAgainShowsNoFigures_data() { anUnreadableLogIsTold_data(); }
    void aLogThatCannotBeReadAgainShowsNoFigures()
    {
        QFETCH(bool, seen);
        QFETCH(int, fault);
        RecordFixture f(ALog(), GoalAndWeight());
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QVERIFY(f.shown(4));
        QCOMPARE(f.value("合計"), QStringLiteral("133回（運動4回）"));
        const std::string grown = ALog() + Row("2024-01-05", 10, 70);
        f.files.Put(kLog, grown);
        if (seen)
            f.files.FailReadOn(kLog, FileFault(fault));
        else
            f.files.FailOn(kLog, FileFault(fault));
        auto* label = f.window()->findChild<QLabel*>("label_notice");
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(f.figures(), NoFigures());
        ChartShowsNoFigure(f);
        QCOMPARE(f.list()->model()->rowCount(), 4);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(f.chart());
        QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("過去8週間：記録を読めません"));
        // Still none at a tick, past midnight or with new settings: only a read brings them.
        QVERIFY(f.tick());
        f.settings.Use(GoalAndWeight(30));
        QVERIFY(f.settled());
        QCOMPARE(f.figures(), NoFigures());

        f.files.Heal();
        QVERIFY(f.shown(5));
        QTRY_VERIFY(!label->isVisible());
        QCOMPARE(f.value("合計"), QStringLiteral("143回（運動5回）"));
        QCOMPARE(f.value("今日"), QStringLiteral("35回（目標 30回 達成）"));
        QVERIFY(chart->text(QAccessible::Description).startsWith("過去8週間：合計 143回"));
    }

    // フォルダーを開く hands the log's folder to the desktop's opener.
    void opensTheFolder()
    {
        UrlCatcher opener;
        QDesktopServices::setUrlHandler("file", &opener, "open");
        RecordFixture f(ALog());
        f.window()->findChild<QAbstractButton*>("btn_folder")->click();
        QVERIFY(f.settled()); // the folder made beside the window, opened at a tick
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(opener.opened, QList<QUrl> { QUrl::fromLocalFile("/data/trelvo-counter") });
    }

    // CSVに保存… proposes today's name; what is saved is the log's rows in the
    // log's own format, byte for byte (the log here is one this program
    // wrote). A cancel writes nothing; a write that fails says so.
    void exportsThroughTheSaveDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        const QString path = QDir::tempPath() + "/trelvo-export-check.csv";
        QTest::newRow("saved") << path << int(FileFault::None) << QString();
        QTest::newRow("cancelled") << QString() << int(FileFault::None) << QString();
        QTest::newRow("disk full") << path << int(FileFault::DiskFull)
                                   << "CSVに保存できませんでした（ディスクがいっぱいで trelvo-export-check.csv に書き込めません）";
        QTest::newRow("held by another program") << path << int(FileFault::InUse)
            << "CSVに保存できませんでした（trelvo-export-check.csv を開いているプログラムを閉じてください）";
    }
    void exportsThroughTheSaveDialog()
    {
        QFETCH(QString, typed);
        QFETCH(int, fault);
        QFETCH(QString, message);
        const std::string path = typed.toStdString();
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        if (fault != int(FileFault::None))
            f.files.FailOn(path, FileFault(fault));
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        ModalAnswers person(typed);
        f.window()->findChild<QAbstractButton*>("btn_export")->click(); // returns when the dialogs are done
        QCOMPARE(person.proposed, QStringLiteral("trelvo-workouts-20240105.csv"));
        QVERIFY(f.settled()); // the file written beside the window, its outcome taken
        QCOMPARE(person.message, message);
        if (typed.isEmpty() || fault != int(FileFault::None)) {
            QVERIFY(!f.files.Exists(path));
            return;
        }
        QCOMPARE(QByteArray::fromStdString(f.files.Content(path)), QByteArray::fromStdString(ALog()));
    }

    // The folder CSVに保存… writes into, or the one フォルダーを開く makes, does
    // not answer: the press returns at once, the window goes on showing
    // what the log gets, a second press starts nothing, and once the folder
    // answers, the outcome is told as it is without a hang.
    void aHungFolderHoldsUpNoButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hung"); // where the calls hang
        QTest::addColumn<int>("fault");    // what they find once let go
        QTest::addColumn<QString>("message");
        const QString path = QDir::tempPath() + "/trelvo-export-hung.csv";
        const QString folder = "/data/trelvo-counter";
        QTest::newRow("CSVに保存…, saved") << "btn_export" << path << int(FileFault::None) << QString();
        QTest::newRow("CSVに保存…, a full disk") << "btn_export" << path << int(FileFault::DiskFull)
            << "CSVに保存できませんでした（ディスクがいっぱいで trelvo-export-hung.csv に書き込めません）";
        QTest::newRow("フォルダーを開く, opened") << "btn_folder" << folder << int(FileFault::None) << QString();
        QTest::newRow("フォルダーを開く, no rights") << "btn_folder" << folder << int(FileFault::AccessDenied)
                                               << "フォルダーを開けませんでした（/data/trelvo-counter）";
    }
    void aHungFolderHoldsUpNoButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, hung);
        QFETCH(int, fault);
        QFETCH(QString, message);
        const bool exports = button == QStringLiteral("btn_export");
        UrlCatcher opener;
        QDesktopServices::setUrlHandler("file", &opener, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        f.files.HangOn(hung.toStdString());
        if (fault != int(FileFault::None))
            f.files.FailOn(hung.toStdString(), FileFault(fault));
        HangLimit limit(f.files, kHangPatience);
        ModalAnswers person(hung);
        auto* pressed = f.window()->findChild<QAbstractButton*>(button);
        Click(pressed); // returns once the save dialog is done
        QVERIFY2(!limit.Expired(), "the press waited for the folder");
        QVERIFY(QTest::qWaitFor([&] { return f.files.Hanging() == 1; }, 20000)); // the window ticking meanwhile

        // The window goes on: a workout stopped meanwhile shows.
        f.files.Put(kLog, ALog() + Row("2024-01-05", 40, 300));
        QVERIFY(f.shown(5));
        QCOMPARE(f.value("今日"), QStringLiteral("65回"));
        // A second press while the first hangs starts nothing.
        Click(pressed);
        QVERIFY(f.tick());
        QCOMPARE(person.dialogs, exports ? 1 : 0);
        QCOMPARE(f.files.Hanging(), 1);
        QCOMPARE(person.message, QString());
        QVERIFY(opener.opened.isEmpty());

        f.files.Release();
        QVERIFY(f.settled());
        QCOMPARE(person.message, message);
        if (fault != int(FileFault::None))
            return;
        if (exports) // the rows shown when it was pressed
            QCOMPARE(QByteArray::fromStdString(f.files.Content(hung.toStdString())), QByteArray::fromStdString(ALog()));
        else
            QCOMPARE(opener.opened, QList<QUrl> { QUrl::fromLocalFile(hung) });
    }

    // The log does not answer while the reader looks at it, or while a
    // delete rewrites it: the window goes on at every tick, and shows what
    // became of the log once it answers.
    void aHungLogHoldsUpNoTick_data()
    {
        QTest::addColumn<bool>("deletes");
        QTest::newRow("the reader's look") << false;
        QTest::newRow("a delete") << true;
    }
    void aHungLogHoldsUpNoTick()
    {
        QFETCH(bool, deletes);
        RecordFixture f(ALog());
        QVERIFY(f.shown(4));
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        QVERIFY(f.work.WaitIdle());
        HangLimit limit(f.files, kHangPatience);
        if (deletes) {
            f.files.HangOn(MemoryLocation().lockFile);
            f.list()->setFocus();
            QTRY_VERIFY(f.list()->hasFocus());
            f.list()->setCurrentIndex(f.list()->model()->index(0, 0));
            QuestionAnswers person("はい");
            QTest::keyPress(f.list(), Qt::Key_Delete); // returns when the question is answered
            QTest::keyRelease(f.list(), Qt::Key_Delete, {}, 80);
            QCOMPARE(person.question, QStringLiteral("2024/1/5 7時00分の運動（25回）を記録から削除しますか？"));
        } else {
            f.files.HangOn(kLog);
            f.files.Put(kLog, ALog() + Row("2024-01-05", 40, 300));
        }
        QVERIFY(QTest::qWaitFor([&] { return f.files.Hanging() == 1; }, 20000)); // the window ticking meanwhile
        QVERIFY2(!limit.Expired(), "the window waited for the log");

        // Tick after tick the window answers: the chart takes the range chosen.
        for (int tick = 0; tick < 8; ++tick)
            QVERIFY(f.tick());
        f.window()->findChild<QRadioButton*>("radioButton_year")->click();
        QVERIFY(QAccessible::queryAccessibleInterface(f.chart())->text(QAccessible::Description).startsWith("過去1年"));
        QCOMPARE(f.files.Hanging(), 1); // one look, or one change, at a time
        QCOMPARE(f.form->Rows().size(), std::size_t(4));

        f.files.Release();
        QVERIFY(f.shown(deletes ? 3 : 5));
        QVERIFY(!limit.Expired());
    }

    void resizable()
    {
        RecordFixture f(ALog());
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QVERIFY(f.window()->minimumWidth() < f.window()->maximumWidth());
        const int chartWidth = f.chart()->width();
        f.window()->resize(f.window()->width() + 200, f.window()->height() + 100);
        QTRY_COMPARE(f.chart()->width(), chartWidth + 200);
        QVERIFY(f.list()->geometry().bottom() < f.window()->height());
    }

    // At its smallest, with the notice shown too, every control is whole
    // in the window and none covers another; each figure's value fits.
    void atItsSmallestNothingIsCut()
    {
        // Ten years of daily workouts in one row: the widest figures a log
        // of a person's own holds; the largest goal and weight the settings
        // take, so that today is shown against the goal and every calorie
        // figure shows.
        Settings widest;
        widest.dailyGoal = 100000;
        widest.weightKg = 300;
        RecordFixture f(ALog() + Row("2023-12-31", 182500, 999999), widest);
        f.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QVERIFY(f.shown(5));
        f.window()->resize(1, 1);
        QTRY_COMPARE(f.window()->size(), f.window()->minimumSize());
        const auto nothingCut = [&](const char* when) {
            const QRect inside = f.window()->rect();
            QList<QWidget*> shown;
            for (QWidget* child : f.window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    shown << child;
            QVERIFY2(shown.size() >= 20, when);
            for (QWidget* a : shown) {
                QVERIFY2(inside.contains(a->geometry()),
                    qPrintable(QString(when) + ": " + a->objectName() + " " + a->accessibleName()));
                for (QWidget* b : shown)
                    QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                        qPrintable(QString(when) + ": " + a->accessibleName() + " covers " + b->accessibleName()));
                if (auto* label = qobject_cast<QLabel*>(a); label && label->objectName() != "label_notice")
                    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(QString(when) + ": " + label->text()));
            }
        };
        nothingCut("the widest figures");
        if (QTest::currentTestFailed())
            return;
        // The log grows and cannot be read again: the rows read stay, with the notice.
        f.files.FailReadOn(kLog, FileFault::InUse);
        f.files.Put(kLog, ALog() + Row("2023-12-31", 182500, 999999) + Row("2024-01-05", 1, 1));
        QTRY_VERIFY(f.window()->findChild<QLabel*>("label_notice")->isVisible());
        QCOMPARE(f.form->Rows().size(), std::size_t(5));
        nothingCut("with the notice");
    }
};

QTEST_MAIN(RecordFormTest)
#include "test_record_form.moc"
