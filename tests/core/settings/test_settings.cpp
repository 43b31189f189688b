// The settings file and each workout's effort (settings_cases.h,
// effort_cases.h): the same tables as the Windows test program.
#include "settings/effort_cases.h"
#include "qt_case_rows.h"
#include "settings/settings_cases.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

// Runs four case tables through Qt Test. Each _data slot turns one table into rows, and the slot
// with the same name minus the suffix then runs once per row, taking its case from that table, so
// both slots must name the same table.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void fileText_data() { RowsFrom(kSettingsTextCases); }
    void fileText()
    {
        // A new check for each row keeps one row's findings out of the next.
        CaseCheck check;
        CheckSettingsText(check, CurrentCase(kSettingsTextCases));
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }

    void rules_data() { RowsFrom(kSettingsRuleCases); }
    void rules() { RUN_CHECKED_CASE(CurrentCase(kSettingsRuleCases)); }

    void effort_data() { RowsFrom(kEffortCases); }
    void effort()
    {
        CaseCheck check;
        CheckEffort(check, CurrentCase(kEffortCases));
        QVERIFY2(check.Passed(), qPrintable(QString::fromStdString(check.Report())));
    }

    void effortRules_data() { RowsFrom(kEffortRuleCases); }
    void effortRules() { RUN_CHECKED_CASE(CurrentCase(kEffortRuleCases)); }
};

QTEST_APPLESS_MAIN(SettingsTest)
#include "test_settings.moc"
