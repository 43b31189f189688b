// The system's work beside the window (background_work_cases.h).
#include "background/background_work_cases.h"
#include "qt_case_rows.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

// Qt Test calls work_data first to fill the table from the shared cases, then work once per row,
// with no application object.
class BackgroundWorkTest : public QObject {
    Q_OBJECT

private slots:
    void work_data() { RowsFrom(kBackgroundWorkCases); }
    void work() { RUN_CHECKED_CASE(CurrentCase(kBackgroundWorkCases)); }
};

QTEST_APPLESS_MAIN(BackgroundWorkTest)
#include "test_background_work.moc"
