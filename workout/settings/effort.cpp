// The effort of a workout: ACSM's stepping equation (effort.h), its rounding
// for the log, and its texts.
#include "settings/effort.h"

#include <charconv>
#include <cmath>

namespace Trelvo_counter2 {

namespace {

// ml/kg/min of one MET.
constexpr double kRestingOxygen = 3.5;

std::optional<double> KcalOf(double metHours, const Settings& settings)
{
    if (!settings.weightKg)
        return std::nullopt;
    // 1.47 MET-hours at 60 kg give about 93 kcal.
    return 1.05 * metHours * *settings.weightKg;
}

// Fixed decimals, never a locale's comma (Qt sets the C library's locale).
std::string Fixed(double value, int decimals)
{
    char text[48];
    // A value too long for the buffer comes back as an error and is shown as kNoFigure.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string(kNoFigure);
}

} // namespace

std::optional<Effort> EffortOf(std::int32_t count, std::int32_t seconds, const Settings& settings)
{
    // Also keeps the division below from a zero time.
    if (seconds <= 0 || count < 0)
        return std::nullopt;
    const double perMinute = count / (seconds / 60.0);
    const double footMovements = settings.exercise == Exercise::Step ? 0.2 : 0.1 * settings.stairsSteps;
    // A 20 cm step at 10 a minute: 3.5 + 2 + 4.788 = 10.288, which is about 2.94 METs.
    const double oxygen = kRestingOxygen + footMovements * perMinute + 1.33 * 1.8 * RiseMetres(settings) * perMinute;
    Effort effort;
    effort.mets = oxygen / kRestingOxygen;
    effort.metHours = effort.mets * seconds / 3600.0;
    effort.kcal = KcalOf(effort.metHours, settings);
    return effort;
}

WorkoutRecord WithEffort(WorkoutRecord record, const Settings& settings)
{
    // Cleared first, so a record without a rate does not keep figures it came with.
    record.metsTenths.reset();
    record.kcal.reset();
    if (const std::optional<Effort> effort = EffortOf(record.count, record.elapsedSeconds, settings)) {
        record.metsTenths = static_cast<std::int32_t>(std::lround(effort->mets * 10));
        if (effort->kcal)
            record.kcal = static_cast<std::int32_t>(std::lround(*effort->kcal));
    }
    return record;
}

std::optional<Effort> EffortOfRow(const WorkoutRecord& record, const Settings& settings)
{
    // METs kept in the row win over the settings, so changing the exercise or the step height
    // later does not alter them. Only kcal missing from the row follows the present weight.
    if (!record.metsTenths)
        return EffortOf(record.count, record.elapsedSeconds, settings);
    if (record.elapsedSeconds <= 0)
        return std::nullopt;
    Effort effort;
    effort.mets = *record.metsTenths / 10.0;
    effort.metHours = effort.mets * record.elapsedSeconds / 3600.0;
    effort.kcal = record.kcal ? std::optional<double>(*record.kcal) : KcalOf(effort.metHours, settings);
    return effort;
}

std::string MetsText(const std::optional<Effort>& effort)
{
    if (!effort)
        return kNoFigure;
    // Rounded the way WithEffort rounds for the log, so the text agrees with the kept tenths: 2.94
    // gives 29 there and 2.9 here.
    return Fixed(std::round(effort->mets * 10) / 10, 1);
}

std::string MetHoursText(double metHours)
{
    return Fixed(std::round(metHours * 100) / 100, 2);
}

std::string WeekMetHoursText(double metHours)
{
    return Fixed(std::round(metHours * 10) / 10, 1);
}

std::string KcalText(const std::optional<double>& kcal)
{
    if (!kcal)
        return kNoFigure;
    return std::to_string(std::llround(*kcal));
}

} // namespace Trelvo_counter2
