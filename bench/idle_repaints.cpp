// Counts what repaints while the counter sits idle: a minute of ticks with the
// event loop running between them and the clock moving 300 ms a tick.
// Prints one line per control that painted: name and paints per second.
#include "../tests/core/fake_ports.h"
#include "form_peer.h"
#include "form_window.h"
#include "forms/application.h"
#include "main_form.h"

#include <QApplication>
#include <QMap>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace Trelvo_counter2;

namespace {

// A clock in tenths of a second, so three ticks make 0.9 s.
struct TickClock final : Clock {
    std::int64_t tenths = 17044453870;
    std::int64_t Time64() override { return tenths / 10; }
    std::tm LocalTime(std::int64_t seconds) override
    {
        std::tm broken {};
        const std::time_t t = static_cast<std::time_t>(seconds);
        gmtime_r(&t, &broken);
        return broken;
    }
};

struct PaintCounter : QObject {
    QMap<QString, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched->objectName().isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                                     : watched->objectName()];
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    forms::Application::EnableVisualStyles();

    WorkoutState state;
    state.soundOn = true;
    TickClock clock;
    testing::FakeBeeper beeper;
    MainForm mainForm(state, clock, beeper);
    FormWindow& form = forms::qt::WindowOf(mainForm);
    QTimer* timer = form.findChild<QTimer*>(QStringLiteral("timer1"));
    timer->stop(); // this loop is the timer
    mainForm.Show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    for (int i = 0; i < 20; ++i) { // settle the first showing
        clock.tenths += 3;
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QTest::qWait(1);
    }

    PaintCounter counter;
    for (QWidget* widget : form.findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    form.installEventFilter(&counter);

    constexpr int kTicks = 200; // a minute
    for (int i = 0; i < kTicks; ++i) {
        clock.tenths += 3;
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    const double seconds = kTicks * 0.3;
    if (counter.paints.isEmpty())
        std::printf("nothing\t0\n");
    for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
        std::printf("%s\t%.2f\n", qPrintable(it.key()), it.value() / seconds);
    return 0;
}
