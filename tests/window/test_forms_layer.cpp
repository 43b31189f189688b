// The forms layer over Qt, with a small window of the test's own: what the
// window's code relies on beyond any one control's looks.
#include "form_peer.h"
#include "form_window.h"
#include "forms/application.h"
#include "forms/form.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <vector>

using namespace Trelvo_counter2;

namespace {

// A window whose every event is noted, and which notes any event that comes
// once its destruction has begun.
class ProbeForm : public forms::Form {
public:
    explicit ProbeForm(int& eventsWhileDisposing)
        : eventsWhileDisposing_(eventsWhileDisposing)
    {
        forms::FormPeer& window = Peer();
        window.SetFont(forms::Font { forms::kMsUiGothic, 9 });
        for (const char* name : { "first", "second", "third" }) {
            forms::TextBox& box = window.NewTextBox();
            box.SetName(name);
            box.Leave = [this] { Note(); };
            boxes.push_back(&box);
        }
        boxes[0]->SetBounds(10, 10, 80, 24);
        boxes[1]->SetBounds(10, 40, 80, 24);
        boxes[2]->SetBounds(10, 70, 80, 24);
        option = &window.NewRadioButton();
        option->SetName("option");
        option->SetBounds(10, 100, 80, 24);
        option->CheckedChanged = [this] { Note(); };
        button = &window.NewButton();
        button->SetName("button");
        button->SetBounds(100, 10, 80, 40);
        button->SetCaption("OK");
        button->Click = [this] { Note(); };
        timer = &window.NewTimer();
        timer->Tick = [this] { Note(); };
        timer->SetInterval(1);
        timer->SetEnabled(true);
        window.SetFixedClientSize(200, 140);
        FormClosing = [this](forms::FormClosingEventArgs&) { Note(); };
        Activated = [this] { Note(); };
        Deactivate = [this] { Note(); };
        SessionGoesOn = [this] { Note(); };
    }

    ~ProbeForm() override
    {
        disposing_ = true;
        Dispose();
    }

    std::vector<forms::TextBox*> boxes;
    forms::RadioButton* option = nullptr;
    forms::Button* button = nullptr;
    forms::Timer* timer = nullptr;
    int events = 0;

private:
    void Note()
    {
        ++events;
        if (disposing_)
            ++eventsWhileDisposing_;
    }

    int& eventsWhileDisposing_;
    bool disposing_ = false;
};

// Whether the Qt window is active with the focus in the box named so.
bool FocusedIn(FormWindow& window, const char* name)
{
    return QTest::qWaitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return window.isActiveWindow() && focus && focus->objectName() == QLatin1String(name);
    });
}

} // namespace

class FormsLayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { forms::Application::EnableVisualStyles(); }

    // The window's code is destroyed right after its window: nothing that the
    // window's going sets off may call into it.
    void destroyingTheWindowRaisesNoEvent_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("typedInto");
        QTest::newRow("never shown") << false << false;
        QTest::newRow("active, focus in a box") << true << false;
        QTest::newRow("active, focus in a box with text typed") << true << true;
    }
    void destroyingTheWindowRaisesNoEvent()
    {
        QFETCH(bool, shown);
        QFETCH(bool, typedInto);
        int eventsWhileDisposing = 0;
        auto form = std::make_unique<ProbeForm>(eventsWhileDisposing);
        FormWindow& window = forms::qt::WindowOf(*form);
        if (shown) {
            form->Show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            form->boxes[1]->Focus();
            QVERIFY(FocusedIn(window, "second"));
            QTRY_VERIFY(form->events > 0); // the timer ticks, the window was activated
        }
        if (typedInto)
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        form.reset();
        QCoreApplication::processEvents(); // anything queued by the going, too
        QCOMPARE(eventsWhileDisposing, 0);
    }

    // Tab follows TabIndex, not the order the controls were made in.
    void tabFollowsTabIndex()
    {
        int unused = 0;
        ProbeForm form(unused);
        form.timer->SetEnabled(false);
        form.boxes[0]->SetTabIndex(2);
        form.boxes[1]->SetTabIndex(0);
        form.boxes[2]->SetTabIndex(1);
        form.option->SetTabIndex(3);
        FormWindow& window = forms::qt::WindowOf(form);
        form.Show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        form.boxes[1]->Focus();
        QVERIFY(FocusedIn(window, "second"));
        for (const char* next : { "third", "first", "option", "second" }) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(FocusedIn(window, next), next);
        }
        // Without its tab stop, the option button is passed over.
        form.option->SetTabStop(false);
        for (const char* next : { "third", "first", "second" }) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(FocusedIn(window, next), next);
        }
    }

    // A write that changes nothing draws nothing: the clock writes its text
    // at every tick, the tick empties the input box, and neither may repaint
    // an unchanged control.
    void anUnchangedTextDoesNotRepaint_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("text box") << QStringLiteral("first");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("option button") << QStringLiteral("option");
    }
    void anUnchangedTextDoesNotRepaint()
    {
        QFETCH(QString, control);
        int unused = 0;
        ProbeForm form(unused);
        form.timer->SetEnabled(false);
        forms::Control* target = control == QLatin1String("first") ? static_cast<forms::Control*>(form.boxes[0])
            : control == QLatin1String("button")                   ? static_cast<forms::Control*>(form.button)
                                                                   : static_cast<forms::Control*>(form.option);
        FormWindow& window = forms::qt::WindowOf(form);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* widget = window.findChild<QWidget*>(control);
        QVERIFY(widget);

        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter;
        widget->installEventFilter(&counter);
        target->SetText("9時 03分 07秒");
        QTRY_VERIFY(counter.paints > 0); // a change does repaint
        QCOMPARE(target->Text(), std::string("9時 03分 07秒"));
        // A repaint asked for is a posted update request: sending what is
        // posted paints it now, so nothing can come late.
        const auto paintWhatIsAskedFor = [] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        paintWhatIsAskedFor();
        counter.paints = 0;
        for (int i = 0; i < 5; ++i) {
            target->SetText("9時 03分 07秒");
            paintWhatIsAskedFor();
        }
        QCOMPARE(counter.paints, 0);
    }
};

QTEST_MAIN(FormsLayerTest)
#include "test_forms_layer.moc"
