#pragma once

// A workout's effort in METs, メッツ・時 and kcal, case by case: the worked
// examples of the stepping equation, no time, one repetition and the ends of
// every setting's range. Shared by the Qt test on Linux and the Windows one.
#include "case_check.h"
#include "settings/effort.h"

#include <optional>
#include <string>

namespace Trelvo_counter2::testing {

inline Settings StepOf(double heightCm, std::optional<double> weight = 60)
{
    Settings s;
    s.exercise = Exercise::Step;
    s.stepHeightCm = heightCm;
    s.weightKg = weight;
    return s;
}

inline Settings StairsOf(int steps, double heightCm, std::optional<double> weight = 60)
{
    Settings s;
    s.exercise = Exercise::Stairs;
    s.stairsSteps = steps;
    s.stairsStepHeightCm = heightCm;
    s.weightKg = weight;
    return s;
}

struct EffortCase {
    const char* name;
    Settings settings;
    std::int32_t count;
    std::int32_t seconds;
    const char* mets;     // "—" for none
    const char* metHours; // "" for none
    const char* kcal;     // "—" for none
};

// Worked by hand from the equation (effort.h).
inline const EffortCase kEffortCases[] = {
    { "step 20 cm, 200 in 600 s, 60 kg", StepOf(20), 200, 600, "4.9", "0.81", "51" },
    { "stairs 13 x 20 cm, 40 in 600 s, 60 kg", StairsOf(13, 20), 40, 600, "9.6", "1.60", "101" },
    { "no weight: no kcal", StepOf(20, std::nullopt), 200, 600, "4.9", "0.81", "—" },
    { "no time: no figure", StepOf(20), 1, 0, "—", "", "—" },
    { "a clock set back: no figure", StepOf(20), 3, -30, "—", "", "—" },
    // r = 1/min: 3.5 + 0.2 + 2.394·0.2 = 4.1788 → 1.19 METs; × 1/60 h.
    { "one repetition in a minute", StepOf(20), 1, 60, "1.2", "0.02", "1" },
    // r = 10: 3.5 + 2 + 2.394·0.05·10 = 6.697 → 1.91 METs for 10 min, 20 kg.
    { "lowest step and weight", StepOf(5, 20), 100, 600, "1.9", "0.32", "7" },
    // r = 10: 3.5 + 2 + 2.394·0.6·10 = 19.864 → 5.68 METs, 300 kg.
    { "highest step and weight", StepOf(60, 300), 100, 600, "5.7", "0.95", "298" },
    // r = 6: 3.5 + 0.6 + 2.394·0.05·6 = 4.8182 → 1.38 METs.
    { "one stair of 5 cm", StairsOf(1, 5), 60, 600, "1.4", "0.23", "14" },
    // r = 1: 3.5 + 10 + 2.394·40 = 109.26 → 31.2 METs.
    { "a hundred stairs of 40 cm", StairsOf(100, 40), 10, 600, "31.2", "5.20", "328" },
};

inline void CheckEffort(CaseCheck& check, const EffortCase& c)
{
    const std::optional<Effort> effort = EffortOf(c.count, c.seconds, c.settings);
    CASE_EQUAL(check, MetsText(effort), std::string(c.mets));
    CASE_EQUAL(check, effort ? MetHoursText(effort->metHours) : std::string(), std::string(c.metHours));
    CASE_EQUAL(check, KcalText(effort ? effort->kcal : std::nullopt), std::string(c.kcal));

    // The log keeps the same figures, and reads them back so.
    WorkoutRecord record;
    record.count = c.count;
    record.elapsedSeconds = c.seconds;
    record = WithEffort(record, c.settings);
    CASE_EQUAL(check, record.metsTenths.has_value(), effort.has_value());
    const std::optional<Effort> fromRow = EffortOfRow(record, Settings {});
    CASE_EQUAL(check, MetsText(fromRow), std::string(c.mets));
    CASE_EQUAL(check, KcalText(fromRow ? fromRow->kcal : std::nullopt), std::string(c.kcal));
}

// A row written before rows had their effort is reckoned with the settings
// of now; a weight entered later gives kcal to a row with METs but none.
inline void OlderRowsReckonedWithTodaysSettings(CaseCheck& check)
{
    WorkoutRecord eightFields;
    eightFields.count = 200;
    eightFields.elapsedSeconds = 600;
    CASE_EQUAL(check, MetsText(EffortOfRow(eightFields, StepOf(20))), std::string("4.9"));
    CASE_EQUAL(check, MetsText(EffortOfRow(eightFields, StairsOf(13, 20))), std::string("44.0"));

    WorkoutRecord metsOnly = WithEffort(eightFields, StepOf(20, std::nullopt));
    CASE_TRUE(check, !metsOnly.kcal.has_value());
    const std::optional<Effort> later = EffortOfRow(metsOnly, StepOf(60 /* not used: the row's METs stand */, 60));
    CASE_EQUAL(check, MetsText(later), std::string("4.9"));
    // 4.9 METs × 1/6 h × 60 kg × 1.05 = 51.45
    CASE_EQUAL(check, KcalText(later ? later->kcal : std::nullopt), std::string("51"));
}

struct EffortRuleCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline const EffortRuleCase kEffortRuleCases[] = {
    { "older rows reckoned with today's settings", OlderRowsReckonedWithTodaysSettings },
};

} // namespace Trelvo_counter2::testing
