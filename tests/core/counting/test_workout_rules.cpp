// The workout rules driven tick by tick against fake ports (workout_rule_cases.h).
#include "qt_case_rows.h"
#include "counting/workout_rule_cases.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

class WorkoutRulesTest : public QObject {
    Q_OBJECT

private slots:
    void rule_data() { RowsFrom(kWorkoutRuleCases); }
    void rule() { RUN_CHECKED_CASE(CurrentCase(kWorkoutRuleCases)); }

    void takeBack_data() { RowsFrom(kTakeBackCases); }
    void takeBack()
    {
        CaseCheck check;
        CheckTakeBack(check, CurrentCase(kTakeBackCases));
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }
};

QTEST_APPLESS_MAIN(WorkoutRulesTest)
#include "test_workout_rules.moc"
