#pragma once

#include "button.h"
#include "fake_ports.h"
#include "form_peer.h"
#include "form_window.h"
#include "forms/application.h"
#include "main_form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace Trelvo_counter2::testing {

// A window over a state record, clock and beep of the test's own, started
// with the values main gives the program. The window's code is reached only
// as a person or the event loop reaches it: through its Qt widgets.
struct FormFixture {
    WorkoutState state;
    FakeClock clock;
    FakeBeeper beeper;
    std::unique_ptr<MainForm> mainForm;

    // `log`: the window's workout log, or none; `settings`: the settings in
    // force, or none (the defaults).
    explicit FormFixture(WorkoutLog* log = nullptr, SettingsInForce* settings = nullptr)
    {
        static const bool likeTheProgram = [] {
            forms::Application::EnableVisualStyles();
            return true;
        }();
        Q_UNUSED(likeTheProgram);
        state.soundOn = true;
        mainForm = std::make_unique<MainForm>(state, clock, beeper, log, settings);
    }

    // The window's Qt widget.
    FormWindow* form() const { return &forms::qt::WindowOf(*mainForm); }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return form()->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* input() const { return control<QLineEdit>("textBox_kbinput"); }
    QTimer* timer() const { return control<QTimer>("timer1"); }
    QString text(const char* name) const
    {
        QWidget* widget = control(name);
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return edit->text();
        if (auto* button = qobject_cast<Button*>(widget))
            return button->Text(); // what the face shows
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        return {};
    }

    // One tick of the window's timer, without waiting for it: its timeout
    // signal, as the event loop raises it.
    void tick()
    {
        clock.seconds += 1;
        QVERIFY(QMetaObject::invokeMethod(timer(), "timeout", Qt::DirectConnection));
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }

    // Shows the window and waits until it is active with the focus in the
    // input box, as after the program's start.
    bool showActive()
    {
        form()->show();
        form()->activateWindow();
        if (!QTest::qWaitForWindowActive(form()))
            return false;
        input()->setFocus();
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == input(); });
    }

    // A space typed with a real key event into the input box.
    void typeSpace() { QTest::keyClick(input(), Qt::Key_Space); }

    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
};

} // namespace Trelvo_counter2::testing
