#include "chart_painting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

using namespace chart_colors;

void PaintChart(forms::Painter& painter, forms::Size size, const Chart& chart)
{
    painter.FillRectangle(0, 0, size.Width, size.Height, forms::Color::White);
    // The left axis reaches the goal too, so that its line is always in view.
    const std::int64_t most = std::max<std::int64_t>({ chart.mostRepetitions, chart.goal.value_or(0), 1 });
    const std::string mostText = std::to_string(most);
    const forms::Size axisText = painter.MeasureText("9999", kChartFont);
    // The count's scale is as wide as its top figure needs: a goal of
    // 100000 stays whole.
    const int mostWidth = std::max(axisText.Width, painter.MeasureText(mostText, kChartFont).Width);
    const int left = mostWidth + 10, right = size.Width - axisText.Width - 22;
    const int top = axisText.Height + 8, bottom = size.Height - axisText.Height - 8;
    if (right - left < 20 || bottom - top < 20 || chart.bars.empty())
        return;
    const int plotHeight = bottom - top;

    // Axis captions and scales. A log that cannot be read leaves the axes
    // without a figure: no scale, no bar, no goal.
    painter.DrawText(4, 2, "回", kChartFont, forms::Color::Black);
    if (chart.known)
        painter.DrawText(left - painter.MeasureText(mostText, kChartFont).Width - 4, top - axisText.Height / 2,
            mostText, kChartFont, forms::Color::Black);
    // The pace's axis only when a bar has a pace; its top is the slowest
    // pace rounded up to a whole second, and its label says that figure.
    const bool anyPace = chart.known
        && std::any_of(chart.bars.begin(), chart.bars.end(), [](const ChartBar& bar) { return bar.Pace().has_value(); });
    const double paceTop = std::max(1.0, std::ceil(chart.slowestPace));
    if (anyPace) {
        const forms::Size paceCaption = painter.MeasureText("秒/回", kChartFont);
        painter.DrawText(size.Width - paceCaption.Width - 4, 2, "秒/回", kChartFont, kPace);
        painter.DrawText(right + 4, top - axisText.Height / 2, std::to_string(static_cast<long long>(paceTop)),
            kChartFont, kPace);
    }
    painter.DrawLine({ left, top }, { right, top }, kGrid);
    painter.DrawLine({ left, (top + bottom) / 2 }, { right, (top + bottom) / 2 }, kGrid);

    // The bars, each in its slot; an empty day keeps its slot.
    const int count = static_cast<int>(chart.bars.size());
    const double slot = double(right - left) / count;
    std::vector<forms::Point> pace;
    const auto flushPace = [&] {
        if (pace.size() >= 2)
            painter.DrawPolyline(pace, kPace, 2);
        else if (pace.size() == 1) // a day between empty days: a dot
            painter.FillRectangle(pace[0].X - 2, pace[0].Y - 2, 5, 5, kPace);
        pace.clear();
    };
    for (int i = 0; i < count; ++i) {
        const ChartBar& bar = chart.bars[std::size_t(i)];
        const int x0 = left + int(std::lround(i * slot));
        const int x1 = left + int(std::lround((i + 1) * slot));
        const int barWidth = std::max(1, x1 - x0 - std::max(1, int(slot / 5)));
        if (chart.known && bar.repetitions > 0) {
            const int height = std::max(1, int(std::lround(double(bar.repetitions) / most * plotHeight)));
            painter.FillRectangle(x0, bottom - height, barWidth, height, bar.today ? kTodayBar : kBar);
        }
        if (bar.today) // today's slot is marked under the axis even without a bar
            painter.FillRectangle(x0, bottom + 1, barWidth, 3, kTodayBar);
        if (!bar.label.empty()) {
            painter.DrawLine({ x0, bottom }, { x0, bottom + 4 }, forms::Color::Black);
            painter.DrawText(x0, bottom + 5, bar.label, kChartFont, forms::Color::Black);
        }
        if (const auto seconds = anyPace ? bar.Pace() : std::nullopt) {
            const int y = bottom - int(std::lround(*seconds / paceTop * plotHeight));
            pace.push_back({ x0 + barWidth / 2, y });
        } else {
            flushPace();
        }
    }
    flushPace();
    painter.DrawLine({ left, bottom }, { right, bottom }, forms::Color::Black);

    // The goal across the bars, over them, named at its left end.
    if (chart.known && chart.goal && *chart.goal > 0) {
        const int y = bottom - int(std::lround(double(*chart.goal) / most * plotHeight));
        painter.DrawLine({ left, y }, { right, y }, kGoal, 2);
        painter.DrawText(left + 2, std::max(0, y - axisText.Height - 1), "目標 " + std::to_string(*chart.goal), kChartFont,
            kGoal);
    }
}

} // namespace Trelvo_counter2
