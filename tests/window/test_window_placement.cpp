// Where the window's client area goes in a work area: centred with its frame,
// and on a work area too small for the frame, cut to fit with the frame's
// top-left corner (and so the title bar and its close box) in the work area;
// and where a window opened during a workout goes to leave the counter, or
// at least its count and focus warning, in sight.
#include "forms/clear_placement.h"
#include "window_placement.h"

#include <QtTest>

using namespace Trelvo_counter2;

namespace {
const QSize kClient(789, 393);
const QMargins kOpenboxFrame(1, 21, 1, 1); // left, top, right, bottom
} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("client");
        QTest::newRow("centred on 1280x800") << kOpenboxFrame << QRect(0, 0, 1280, 800)
                                             << QRect(245, 213, 789, 393);
        QTest::newRow("centred in a work area below a panel")
            << kOpenboxFrame << QRect(0, 30, 1280, 770) << QRect(245, 228, 789, 393);
        QTest::newRow("no frame known") << QMargins() << QRect(0, 0, 1280, 800) << QRect(245, 203, 789, 393);
        QTest::newRow("640x480: cut to the screen from its top-left")
            << kOpenboxFrame << QRect(0, 0, 640, 480) << QRect(1, 53, 638, 393);
        QTest::newRow("too low: top edge kept") << kOpenboxFrame << QRect(0, 0, 1280, 400)
                                                << QRect(245, 21, 789, 378);
        QTest::newRow("second monitor's work area, too small")
            << kOpenboxFrame << QRect(1280, 100, 700, 500) << QRect(1281, 163, 698, 393);
    }

    void placement()
    {
        QFETCH(QMargins, frame);
        QFETCH(QRect, workArea);
        QFETCH(QRect, client);
        const QRect placed = ClientPlacement(kClient, frame, workArea);
        QCOMPARE(placed, client);
        const QRect outer = placed.marginsAdded(frame);
        QVERIFY(workArea.contains(outer));
    }

    // The record window's frame (870x630 and openbox's frame) beside the
    // counter's: clear of all of it where the work area has room, right of
    // it first, then below, left, above; else clear of its count, warning
    // and input box; else nowhere of its own (the window is centred, as
    // before).
    void clearOfTheCounter_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("counterFrame"); // its top left corner
        QTest::addColumn<QPoint>("placed");       // (-1, -1): no place
        const QPoint none(-1, -1);
        QTest::newRow("2560x1440, counter centred: right of it") << QRect(0, 0, 2560, 1440) << QPoint(884, 512)
                                                                << QPoint(1675, 512);
        QTest::newRow("counter at the left edge: right of it") << QRect(0, 0, 1920, 1200) << QPoint(0, 0)
                                                              << QPoint(791, 0);
        QTest::newRow("counter at the top: below it, level with its left")
            << QRect(0, 0, 1920, 1080) << QPoint(564, 0) << QPoint(564, 415);
        QTest::newRow("counter at the right edge of 1920x1200: left of it")
            << QRect(0, 0, 1920, 1200) << QPoint(1129, 300) << QPoint(257, 300);
        QTest::newRow("only the count and warning can stay clear: right of them, slid up")
            << QRect(0, 0, 1600, 900) << QPoint(0, 200) << QPoint(632, 248);
        QTest::newRow("a second monitor, below a panel") << QRect(1920, 30, 2560, 1410) << QPoint(1920, 30)
                                                         << QPoint(2711, 30);
        QTest::newRow("1920x1080, counter centred: no room") << QRect(0, 0, 1920, 1080) << QPoint(564, 332) << none;
        QTest::newRow("1280x800: no room") << QRect(0, 0, 1280, 800) << QPoint(244, 192) << none;
    }

    void clearOfTheCounter()
    {
        QFETCH(QRect, workArea);
        QFETCH(QPoint, counterFrame);
        QFETCH(QPoint, placed);
        const QRect counter(counterFrame, kClient.grownBy(kOpenboxFrame));
        const QPoint client = counterFrame + QPoint(kOpenboxFrame.left(), kOpenboxFrame.top());
        const QRect keep = QRect(206, 62, 425, 304).translated(client);
        const QSize record = QSize(870, 630).grownBy(kOpenboxFrame);
        const auto rect = [](const QRect& r) { return forms::Rect { r.x(), r.y(), r.width(), r.height() }; };
        const std::optional<forms::Point> at
            = forms::ClearPlacement({ record.width(), record.height() }, rect(counter), rect(keep), rect(workArea));
        QCOMPARE(at ? QPoint(at->X, at->Y) : QPoint(-1, -1), placed);
        if (!at)
            return;
        const QRect frame(QPoint(at->X, at->Y), record);
        QVERIFY(workArea.contains(frame));
        QVERIFY(!frame.intersects(keep));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "test_window_placement.moc"
