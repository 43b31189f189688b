#pragma once

// A workout's effort, estimated from its repetitions, its time and the
// person's settings with ACSM's metabolic equation for stepping:
//   VO₂ = 3.5 + 0.2·r (horizontal: one foot movement per step each way)
//         + 1.33 · 1.8 · H · r (vertical: H metres climbed per repetition)
// in ml/kg/min, r repetitions a minute. A staircase of N steps is N times the
// horizontal part of one step: 0.1·N·r. METs = VO₂ ÷ 3.5; メッツ・時 = METs ×
// hours; kcal = 1.05 × メッツ・時 × kg (e-ヘルスネット's formula).
#include "settings/settings.h"
#include "log/workout_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Trelvo_counter2 {

struct Effort {
    double mets = 0;
    double metHours = 0;
    std::optional<double> kcal; // with a weight only
};

// The effort of `count` repetitions in `seconds` (start to last count); none
// when `seconds` is 0 or less: no rate can be told.
std::optional<Effort> EffortOf(std::int32_t count, std::int32_t seconds, const Settings& settings);

// `record` with its METs and kcal as the log keeps them, reckoned with
// `settings` (the ones in force when it stopped): empty without a rate.
WorkoutRecord WithEffort(WorkoutRecord record, const Settings& settings);

// A logged workout's effort: from the METs its row keeps, or reckoned with
// `settings` for a row written before rows had them; kcal from its row, or
// from the METs and the weight in `settings`.
std::optional<Effort> EffortOfRow(const WorkoutRecord& record, const Settings& settings);

// "4.9": METs to one decimal; "—" for none.
std::string MetsText(const std::optional<Effort>& effort);
// "0.81": メッツ・時 to two decimals.
std::string MetHoursText(double metHours);
// "3.2": メッツ・時 to one decimal, as a week's total is shown.
std::string WeekMetHoursText(double metHours);
// "51": kcal as a whole number; "—" for none.
std::string KcalText(const std::optional<double>& kcal);

// "—": no figure.
inline constexpr const char* kNoFigure = "—";

} // namespace Trelvo_counter2
