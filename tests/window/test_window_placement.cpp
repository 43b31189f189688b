// Where the window's client area goes in a work area: centred with its frame,
// and on a work area too small for the frame, cut to fit with the frame's
// top-left corner (and so the title bar and its close box) in the work area.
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
};

QTEST_MAIN(WindowPlacementTest)
#include "test_window_placement.moc"
