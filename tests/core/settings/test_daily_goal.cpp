// The daily goal as the counter follows it (daily_goal_cases.h).
#include "settings/daily_goal_cases.h"
#include "qt_case_rows.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

class DailyGoalTest : public QObject {
    Q_OBJECT

private slots:
    void goal_data() { RowsFrom(kDailyGoalCases); }
    void goal() { RUN_CHECKED_CASE(CurrentCase(kDailyGoalCases)); }
};

QTEST_APPLESS_MAIN(DailyGoalTest)
#include "test_daily_goal.moc"
