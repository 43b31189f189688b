// The record window's figures and chart from a log's rows and "today"
// (record_figures_cases.h, record_chart_cases.h).
#include "qt_case_rows.h"
#include "record/record_chart_cases.h"
#include "record/record_figures_cases.h"

#include <QTest>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

// Qt Test calls each slot's _data partner first, then the slot once per row. A row holds only an
// index, so both slots of a pair must name the same table.
class RecordFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data() { RowsFrom(kFiguresCases); }
    void figures()
    {
        const FiguresCase& c = CurrentCase(kFiguresCases);
        const RecordFigures f = FiguresOf(RecordsOf(c.rows), c.today);
        // As string lists, the seven values let a failed comparison name the first one that
        // differs.
        const auto shown = [](const RecordFigures& r) {
            return QStringList { QString::fromStdString(r.today), QString::fromStdString(r.thisWeek),
                QString::fromStdString(r.thisMonth), QString::fromStdString(r.total),
                QString::fromStdString(r.bestDay), QString::fromStdString(r.bestWorkout),
                QString::fromStdString(r.streak) };
        };
        QCOMPARE(shown(f), shown(c.expected));
    }

    void againstTheGoalAndTheEffort_data() { RowsFrom(kEffortFiguresCases); }
    void againstTheGoalAndTheEffort() { RUN_CHECKED_CASE(CheckedEffortFigures { CurrentCase(kEffortFiguresCases) }); }

    void chart_data() { RowsFrom(kChartScenarios); }
    // The macro's call fits both a function pointer, as here, and a member function, as in
    // CheckedEffortFigures.
    void chart() { RUN_CHECKED_CASE(CurrentCase(kChartScenarios)); }

    // Days and weekdays over four centuries, both ways.
    void calendar()
    {
        // Steps of 13 days land at least twice in each month, and the range includes 1900, 2100
        // and 2200, which are not leap years.
        for (std::int64_t day = DayNumber({ 1900, 1, 1 }); day < DayNumber({ 2300, 1, 1 }); day += 13)
            QCOMPARE(DayNumber(DateOfDay(day)), day);
        QCOMPARE(Weekday({ 2026, 12, 14 }), 0); // a Monday
        QCOMPARE(Weekday({ 2026, 12, 13 }), 6);
        QCOMPARE(Weekday({ 1970, 1, 1 }), 3);
        // A Monday before 1970: a plain % on a negative day count would go wrong here.
        QCOMPARE(Weekday({ 1969, 12, 29 }), 0);
    }
};

QTEST_GUILESS_MAIN(RecordFiguresTest)
#include "test_record_figures.moc"
