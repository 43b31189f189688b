// What the counter's window shows and speaks of the workout log (log_status_cases.h).
#include "log/log_status_cases.h"
#include "qt_case_rows.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

class LogStatusTest : public QObject {
    Q_OBJECT

private slots:
    void status_data() { RowsFrom(kLogStatusCases); }
    void status() { RUN_CHECKED_CASE(CurrentCase(kLogStatusCases)); }
};

QTEST_APPLESS_MAIN(LogStatusTest)
#include "test_log_status.moc"
