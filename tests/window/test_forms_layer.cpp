// The forms layer's contract (forms_contract_cases.h) over Qt: the window's
// code relies on it beyond any one control's looks. The same cases run as a
// Windows program under Wine.
#include "form_peer.h"
#include "form_window.h"
#include "forms/application.h"
#include "forms_contract_cases.h"
#include "qt_case_rows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class QtFormsPlatform final : public FormsPlatform {
public:
    bool ShowActive(forms::Form& form) override
    {
        form.Show();
        FormWindow& window = forms::qt::WindowOf(form);
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    bool Shown(forms::Form& form) override { return forms::qt::WindowOf(form).isVisible(); }
    bool WaitUntil(const std::function<bool()>& done) override { return QTest::qWaitFor(done, 10000); }
    void RunPending() override
    {
        // A repaint asked for is a posted update request: sending what is
        // posted paints it now, so nothing can come late.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::string FocusedName(forms::Form& form) override
    {
        QWidget* focus = QApplication::focusWidget();
        if (!forms::qt::WindowOf(form).isActiveWindow() || focus == nullptr)
            return {};
        return focus->objectName().toStdString();
    }
    void PressTab(bool shift) override
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
    void PressEnter() override { Hold(Qt::Key_Return); }
    void PressEscape() override { Hold(Qt::Key_Escape); }
    void Type(const std::string& letters) override
    {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(letters));
    }
    void Click(forms::Form& form, const std::string& name) override
    {
        QWidget* control = forms::qt::WindowOf(form).findChild<QWidget*>(QString::fromStdString(name));
        if (control == nullptr)
            return;
        const QPoint centre = control->rect().center();
        QTest::mouseMove(control, centre);
        QTest::mousePress(control, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(control, Qt::LeftButton, {}, centre, kHeldMs);
    }
    void CountPaints(forms::Form& form, const std::string& name) override
    {
        if (watched_)
            watched_->removeEventFilter(&counter_);
        counter_.paints = 0;
        watched_ = forms::qt::WindowOf(form).findChild<QWidget*>(QString::fromStdString(name));
        if (watched_)
            watched_->installEventFilter(&counter_);
    }
    int Paints() const override { return counter_.paints; }

private:
    static constexpr int kHeldMs = 80; // as long as a person holds a key or a button down

    // Down into the focused control, held, and up: the window sees both.
    void Hold(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            return;
        QTest::keyPress(focus, key);
        QTest::qWait(kHeldMs);
        if (QWidget* now = QApplication::focusWidget())
            QTest::keyRelease(now, key);
    }

    PaintCounter counter_;
    QPointer<QWidget> watched_;
};

} // namespace

class FormsLayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { forms::Application::EnableVisualStyles(); }

    void contract_data() { RowsFrom(kFormsContractCases); }
    void contract()
    {
        QtFormsPlatform platform;
        const FormsContractCase& testCase = CurrentCase(kFormsContractCases);
        CaseCheck check;
        testCase.run(check, platform);
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }
};

QTEST_MAIN(FormsLayerTest)
#include "test_forms_layer.moc"
