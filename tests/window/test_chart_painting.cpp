// The record window's chart on a recording painter (chart_painting_cases.h).
#include "chart_painting_cases.h"
#include "qt_case_rows.h"

#include <QTest>

using namespace Trelvo_counter2::testing;

class ChartPaintingTest : public QObject {
    Q_OBJECT

private slots:
    void painting_data() { RowsFrom(kChartPaintingCases); }
    void painting() { RUN_CHECKED_CASE(CurrentCase(kChartPaintingCases)); }
};

QTEST_APPLESS_MAIN(ChartPaintingTest)
#include "test_chart_painting.moc"
