#pragma once

#include "forms/controls.h"
#include "record/record_chart.h"

// The record window's chart drawn with the forms layer's painter: the bars of
// repetitions against the left axis, the daily goal as a line across them,
// the pace as a line against the right one, the dates under the axis. A plain function of the painter and the
// chart's data, so it is tested with a painter that records what it is told.
namespace Trelvo_counter2 {

// The chart's colours: the counter's palette.
namespace chart_colors {
inline constexpr forms::Color kBar { 0x41, 0x69, 0xE1 };      // RoyalBlue, as the key hint
inline constexpr forms::Color kTodayBar { 0xFF, 0xA5, 0x00 }; // Orange, as the start button's blink
inline constexpr forms::Color kPace { 0xC0, 0x00, 0x00 };
inline constexpr forms::Color kGrid { 0xD7, 0xE4, 0xF2 };
inline constexpr forms::Color kGoal { 0x00, 0x80, 0x00 }; // Green: reached, as a traffic light says go
} // namespace chart_colors

inline const forms::Font kChartFont { forms::kMsUiGothic, 9 };

// Paints the whole surface of `size` design pixels: a white ground, and on
// it the chart when there is room for it and a bar to show; a chart not
// known (the log cannot be read) as its axes alone.
void PaintChart(forms::Painter& painter, forms::Size size, const Chart& chart);

} // namespace Trelvo_counter2
