#pragma once

// The record window's chart, painted onto a painter that records what it is
// told: one table of named cases, shared by the Qt test on Linux and the
// Windows test program.
#include "case_check.h"
#include "chart_painting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Trelvo_counter2::testing {

namespace chart_painting {

// What one call asked for.
struct Drawn {
    enum class Kind { Fill, Line, Polyline, Text } kind;
    int x = 0, y = 0, width = 0, height = 0; // Fill; Text's corner
    std::vector<forms::Point> points;          // Line (two), Polyline
    forms::Color color;
    std::string text;
};

// Every character-byte 6 pixels wide, every line 12 high: enough to place
// the axes where the tests can work them out.
struct RecordingPainter final : forms::Painter {
    std::vector<Drawn> drawn;

    void FillRectangle(int x, int y, int width, int height, forms::Color color) override
    {
        drawn.push_back({ Drawn::Kind::Fill, x, y, width, height, {}, color, {} });
    }
    void DrawLine(forms::Point from, forms::Point to, forms::Color color, int) override
    {
        drawn.push_back({ Drawn::Kind::Line, 0, 0, 0, 0, { from, to }, color, {} });
    }
    void DrawPolyline(const std::vector<forms::Point>& points, forms::Color color, int) override
    {
        drawn.push_back({ Drawn::Kind::Polyline, 0, 0, 0, 0, points, color, {} });
    }
    void DrawText(int x, int y, const std::string& text, const forms::Font&, forms::Color color) override
    {
        drawn.push_back({ Drawn::Kind::Text, x, y, 0, 0, {}, color, text });
    }
    forms::Size MeasureText(const std::string& text, const forms::Font&) override
    {
        return { 6 * static_cast<int>(text.size()), 12 };
    }

    std::vector<Drawn> Fills(forms::Color color) const
    {
        std::vector<Drawn> found;
        for (const Drawn& each : drawn)
            if (each.kind == Drawn::Kind::Fill && each.color == color)
                found.push_back(each);
        return found;
    }
    const Drawn* TextOf(const std::string& text) const
    {
        for (const Drawn& each : drawn)
            if (each.kind == Drawn::Kind::Text && each.text == text)
                return &each;
        return nullptr;
    }
};

// On a 400 × 200 surface with that painter the plot spans x 34 to 354 and
// y 20 (the top of both axes) to 180 (the baseline).
constexpr forms::Size kSurface { 400, 200 };
constexpr int kLeft = 34, kRight = 354, kTop = 20, kBottom = 180, kPlotHeight = kBottom - kTop;

inline ChartBar Bar(std::int64_t repetitions, std::int64_t seconds, bool today = false, std::string label = {})
{
    ChartBar bar;
    bar.repetitions = repetitions;
    bar.seconds = seconds;
    bar.today = today;
    bar.label = std::move(label);
    return bar;
}

// Ten days: the busiest (20) in the middle, today last with 10, empty days
// between, a day alone between empty days, and two days side by side.
inline Chart TenDays()
{
    Chart chart;
    chart.bars = { Bar(10, 600, false, "12/7"), Bar(0, 0), Bar(5, 150), Bar(0, 0), Bar(0, 0), Bar(0, 0), Bar(0, 0),
        Bar(0, 0), Bar(20, 600), Bar(10, 600, true, "12/14") };
    chart.mostRepetitions = 20;
    chart.slowestPace = 60;
    return chart;
}

// A bar stands on the baseline; the marks under it do not.
inline std::vector<Drawn> BarsOf(const RecordingPainter& painter)
{
    std::vector<Drawn> bars;
    for (forms::Color color : { chart_colors::kBar, chart_colors::kTodayBar })
        for (const Drawn& fill : painter.Fills(color))
            if (fill.y + fill.height == kBottom)
                bars.push_back(fill);
    return bars;
}

inline void GroundFirstThenBarsInProportion(CaseCheck& check)
{
    RecordingPainter painter;
    PaintChart(painter, kSurface, TenDays());
    if (!CASE_TRUE(check, !painter.drawn.empty()))
        return;
    const Drawn& ground = painter.drawn.front();
    CASE_TRUE(check, ground.kind == Drawn::Kind::Fill && ground.color == forms::Color::White);
    CASE_EQUAL(check, ground.width, kSurface.Width);
    CASE_EQUAL(check, ground.height, kSurface.Height);

    // One bar for each day with repetitions, none for an empty day, in order.
    std::vector<Drawn> bars = BarsOf(painter);
    if (!CASE_EQUAL(check, bars.size(), std::size_t(4)))
        return;
    std::sort(bars.begin(), bars.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
    CASE_EQUAL(check, bars[0].height, kPlotHeight / 2);
    CASE_EQUAL(check, bars[1].height, kPlotHeight / 4);
    CASE_EQUAL(check, bars[2].height, kPlotHeight); // the busiest day reaches the top
    CASE_EQUAL(check, bars[3].height, kPlotHeight / 2);
    // Each in its own slot of a tenth of the plot, the empty days' slots kept.
    const int slot = (kRight - kLeft) / 10;
    CASE_EQUAL(check, bars[0].x, kLeft);
    CASE_EQUAL(check, bars[1].x, kLeft + 2 * slot);
    CASE_EQUAL(check, bars[2].x, kLeft + 8 * slot);
    CASE_EQUAL(check, bars[3].x, kLeft + 9 * slot);
    for (const Drawn& bar : bars)
        CASE_TRUE(check, bar.width > 0 && bar.width < slot); // a gap between bars
}

inline void TodayIsOrangeAndMarkedUnderTheAxis(CaseCheck& check, bool todayHasRepetitions)
{
    Chart chart = TenDays();
    if (!todayHasRepetitions)
        chart.bars.back() = Bar(0, 0, true, "12/14");
    RecordingPainter painter;
    PaintChart(painter, kSurface, chart);
    const int todayX = kLeft + 9 * ((kRight - kLeft) / 10);
    int todayBars = 0, marks = 0;
    for (const Drawn& fill : painter.Fills(chart_colors::kTodayBar)) {
        CASE_EQUAL(check, fill.x, todayX); // orange is today's alone
        if (fill.y + fill.height == kBottom)
            ++todayBars;
        else if (fill.y > kBottom)
            ++marks;
    }
    CASE_EQUAL(check, todayBars, todayHasRepetitions ? 1 : 0);
    CASE_EQUAL(check, marks, 1);
    for (const Drawn& fill : painter.Fills(chart_colors::kBar))
        CASE_TRUE(check, fill.x != todayX);
}

// The pace against the right axis: the slowest at its top, half as slow half
// way; days side by side joined by a line, a day alone between empty days a
// dot, and no line across an empty day.
inline void PaceLineBreaksAtEmptyDays(CaseCheck& check)
{
    RecordingPainter painter;
    PaintChart(painter, kSurface, TenDays());
    std::vector<Drawn> lines;
    for (const Drawn& each : painter.drawn)
        if (each.kind == Drawn::Kind::Polyline && each.color == chart_colors::kPace)
            lines.push_back(each);
    if (!CASE_EQUAL(check, lines.size(), std::size_t(1)))
        return;
    const std::vector<forms::Point>& line = lines.front().points;
    if (!CASE_EQUAL(check, line.size(), std::size_t(2)))
        return;
    CASE_EQUAL(check, line[0].Y, (kTop + kBottom) / 2); // 30 s a repetition
    CASE_EQUAL(check, line[1].Y, kTop);                 // 60 s, the slowest
    CASE_TRUE(check, line[0].X > kLeft + 8 * ((kRight - kLeft) / 10));

    const std::vector<Drawn> dots = painter.Fills(chart_colors::kPace);
    CASE_EQUAL(check, dots.size(), std::size_t(2)); // the first day, and the day alone
    for (const Drawn& dot : dots) {
        CASE_EQUAL(check, dot.width, 5);
        CASE_EQUAL(check, dot.height, 5);
    }
}

// The axes say what they measure, with their top values; the dates stand
// under their own slots.
inline void AxesAndDatesAreLabelled(CaseCheck& check)
{
    RecordingPainter painter;
    PaintChart(painter, kSurface, TenDays());
    for (const char* text : { "回", "秒/回", "20", "60" })
        CASE_TRUE(check, painter.TextOf(text) != nullptr);
    const Drawn* first = painter.TextOf("12/7");
    const Drawn* today = painter.TextOf("12/14");
    if (!CASE_TRUE(check, first != nullptr && today != nullptr))
        return;
    CASE_EQUAL(check, first->x, kLeft);
    CASE_EQUAL(check, today->x, kLeft + 9 * ((kRight - kLeft) / 10));
    CASE_TRUE(check, first->y > kBottom && today->y > kBottom);
    // The rate's scale is on the right of the plot, the count's on the left.
    CASE_TRUE(check, painter.TextOf("60")->x > kRight);
    CASE_TRUE(check, painter.TextOf("20")->x < kLeft);
}

// The daily goal: a line across the whole plot at its height on the count's
// axis, over the bars, named; a goal above every bar raises the axis to it,
// so that the line stays in view and the bars keep their proportions.
inline void GoalLineAtItsHeight(CaseCheck& check, std::int64_t goal, int expectedY, const char* axisTop,
    int busiestHeight)
{
    Chart chart = TenDays();
    chart.goal = goal;
    RecordingPainter painter;
    PaintChart(painter, kSurface, chart);
    std::vector<Drawn> lines;
    std::size_t lineAt = 0, lastBarAt = 0;
    for (std::size_t i = 0; i < painter.drawn.size(); ++i) {
        const Drawn& each = painter.drawn[i];
        if (each.kind == Drawn::Kind::Line && each.color == chart_colors::kGoal) {
            lines.push_back(each);
            lineAt = i;
        }
        if (each.kind == Drawn::Kind::Fill && (each.color == chart_colors::kBar || each.color == chart_colors::kTodayBar))
            lastBarAt = i;
    }
    if (!CASE_EQUAL(check, lines.size(), std::size_t(1)))
        return;
    CASE_EQUAL(check, lines[0].points[0].X, kLeft);
    CASE_EQUAL(check, lines[0].points[1].X, kRight);
    CASE_EQUAL(check, lines[0].points[0].Y, expectedY);
    CASE_EQUAL(check, lines[0].points[1].Y, expectedY);
    CASE_TRUE(check, lineAt > lastBarAt);
    const Drawn* name = painter.TextOf("目標 " + std::to_string(goal));
    CASE_TRUE(check, name != nullptr && name->color == chart_colors::kGoal && name->y < expectedY);
    CASE_TRUE(check, painter.TextOf(axisTop) != nullptr);
    int tallest = 0;
    for (const Drawn& bar : BarsOf(painter))
        tallest = std::max(tallest, bar.height);
    CASE_EQUAL(check, tallest, busiestHeight);
}

inline void NoGoalNoLine(CaseCheck& check)
{
    RecordingPainter painter;
    PaintChart(painter, kSurface, TenDays());
    for (const Drawn& each : painter.drawn)
        CASE_TRUE(check, each.color != chart_colors::kGoal);
}

// Nothing but the ground when there is no room, or nothing to show.
inline void OnlyTheGround(CaseCheck& check, forms::Size size, bool withBars)
{
    RecordingPainter painter;
    PaintChart(painter, size, withBars ? TenDays() : Chart {});
    if (!CASE_EQUAL(check, painter.drawn.size(), std::size_t(1)))
        return;
    CASE_TRUE(check, painter.drawn.front().color == forms::Color::White);
}

// The count's scale shows its top whole, however wide: a goal of 100000
// (the largest the settings take) stays on the surface and clear of the
// bars; the plot makes room for it.
inline void TheCountsTopIsWhole(CaseCheck& check, int goal)
{
    Chart chart = TenDays();
    chart.goal = goal;
    RecordingPainter painter;
    PaintChart(painter, kSurface, chart);
    const std::string top = std::to_string(goal);
    const Drawn* label = painter.TextOf(top);
    if (!CASE_TRUE(check, label != nullptr))
        return;
    CASE_TRUE(check, label->x >= 0);
    const int labelEnd = label->x + painter.MeasureText(top, kChartFont).Width;
    for (const Drawn& bar : BarsOf(painter))
        CASE_TRUE(check, bar.x > labelEnd);
    const Drawn* name = painter.TextOf("目標 " + top);
    CASE_TRUE(check, name != nullptr && name->x > labelEnd);
}

// The pace's scale: the label at its top is the pace at its top. The
// slowest day here took 7.5 s a repetition; the label reads 8, so the
// slowest point stands at 7.5 of 8, and 4 s half way.
inline void ThePacesTopIsItsLabel(CaseCheck& check)
{
    Chart chart;
    chart.bars = { Bar(10, 75), Bar(10, 40), Bar(10, 75, true) };
    chart.mostRepetitions = 10;
    chart.slowestPace = 7.5;
    RecordingPainter painter;
    PaintChart(painter, kSurface, chart);
    const Drawn* label = painter.TextOf("8");
    if (!CASE_TRUE(check, label != nullptr && label->color == chart_colors::kPace))
        return;
    std::vector<forms::Point> line;
    for (const Drawn& each : painter.drawn)
        if (each.kind == Drawn::Kind::Polyline && each.color == chart_colors::kPace)
            line = each.points;
    if (!CASE_EQUAL(check, line.size(), std::size_t(3)))
        return;
    CASE_EQUAL(check, line[0].Y, kBottom - static_cast<int>(std::lround(7.5 / 8 * kPlotHeight)));
    CASE_EQUAL(check, line[1].Y, (kTop + kBottom) / 2);
    // The label's middle at the scale's top, as the count's is.
    CASE_EQUAL(check, label->y + painter.MeasureText("8", kChartFont).Height / 2, kTop);
}

// No pace, no pace axis: neither its caption nor a scale, nor anything in
// its colour; the count's axis as before.
inline void NoPaceNoPaceAxis(CaseCheck& check, bool withRepetitions)
{
    Chart chart;
    for (int day = 0; day < 10; ++day)
        chart.bars.push_back(Bar(withRepetitions && day % 2 == 0 ? 5 : 0, 0, day == 9, day == 0 ? "12/7" : ""));
    chart.mostRepetitions = withRepetitions ? 5 : 0;
    RecordingPainter painter;
    PaintChart(painter, kSurface, chart);
    CASE_TRUE(check, painter.TextOf("秒/回") == nullptr);
    for (const Drawn& each : painter.drawn)
        CASE_TRUE(check, each.color != chart_colors::kPace);
    CASE_TRUE(check, painter.TextOf("回") != nullptr);
    CASE_TRUE(check, painter.TextOf(withRepetitions ? "5" : "1") != nullptr);
    CASE_EQUAL(check, BarsOf(painter).size(), std::size_t(withRepetitions ? 5 : 0));
}

// A log that cannot be read: the axes alone. The count's caption, the
// grid, the baseline, the dates and today's place under it; no figure on
// either scale, no bar, no pace, no goal.
inline void TheAxesAloneWhenNotKnown(CaseCheck& check)
{
    Chart chart = TenDays();
    chart.goal = 10;
    chart.known = false;
    RecordingPainter painter;
    PaintChart(painter, kSurface, chart);
    CASE_TRUE(check, BarsOf(painter).empty());
    for (const Drawn& each : painter.drawn) {
        CASE_TRUE(check, each.color != chart_colors::kPace && each.color != chart_colors::kGoal);
        if (each.kind == Drawn::Kind::Text)
            CASE_TRUE(check, each.text == "回" || each.text == "12/7" || each.text == "12/14");
    }
    bool baseline = false;
    for (const Drawn& each : painter.drawn)
        baseline = baseline
            || (each.kind == Drawn::Kind::Line && each.color == forms::Color::Black && each.points[0].Y == kBottom
                && each.points[0].X == kLeft && each.points[1].X == kRight);
    CASE_TRUE(check, baseline);
    CASE_TRUE(check, painter.TextOf("12/7") != nullptr && painter.TextOf("12/14") != nullptr);
    CASE_EQUAL(check, painter.Fills(chart_colors::kTodayBar).size(), std::size_t(1)); // the mark, no bar
}

} // namespace chart_painting

struct ChartPaintingCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const ChartPaintingCase kChartPaintingCases[] = {
    { "the ground first, then bars in proportion", chart_painting::GroundFirstThenBarsInProportion },
    { "today orange and marked", [](CaseCheck& c) { chart_painting::TodayIsOrangeAndMarkedUnderTheAxis(c, true); } },
    { "today without a workout still marked",
        [](CaseCheck& c) { chart_painting::TodayIsOrangeAndMarkedUnderTheAxis(c, false); } },
    { "the pace line breaks at empty days", chart_painting::PaceLineBreaksAtEmptyDays },
    { "axes and dates labelled", chart_painting::AxesAndDatesAreLabelled },
    { "a goal below the busiest day: a line at its height",
        [](CaseCheck& c) { chart_painting::GoalLineAtItsHeight(c, 10, chart_painting::kBottom - chart_painting::kPlotHeight / 2, "20",
                               chart_painting::kPlotHeight); } },
    { "a goal above every bar raises the axis to it",
        [](CaseCheck& c) { chart_painting::GoalLineAtItsHeight(c, 40, chart_painting::kTop, "40",
                               chart_painting::kPlotHeight / 2); } },
    { "no goal: no goal line", chart_painting::NoGoalNoLine },
    { "too narrow: the ground alone", [](CaseCheck& c) { chart_painting::OnlyTheGround(c, { 80, 200 }, true); } },
    { "too low: the ground alone", [](CaseCheck& c) { chart_painting::OnlyTheGround(c, { 400, 55 }, true); } },
    { "a goal of 100000 whole on the count's axis", [](CaseCheck& c) { chart_painting::TheCountsTopIsWhole(c, 100000); } },
    { "the pace's top label is the pace at the top", chart_painting::ThePacesTopIsItsLabel },
    { "no workout: no pace axis", [](CaseCheck& c) { chart_painting::NoPaceNoPaceAxis(c, false); } },
    { "workouts without their time: no pace axis", [](CaseCheck& c) { chart_painting::NoPaceNoPaceAxis(c, true); } },
    { "a log that cannot be read: the axes alone", chart_painting::TheAxesAloneWhenNotKnown },
    { "no bars: the ground alone", [](CaseCheck& c) { chart_painting::OnlyTheGround(c, chart_painting::kSurface, false); } },
};

} // namespace Trelvo_counter2::testing
