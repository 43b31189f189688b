#pragma once

// The person's settings: their stairs or step platform, the lock-out between
// counts, their weight and their daily goal; read from and written to
// settings.ini, a file of key=value lines a person can read and edit.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvo_counter2 {

enum class Exercise {
    Stairs, // a staircase: steps × the height of one step per repetition
    Step,   // a step platform (踏み台昇降): its height per repetition
};

// With no settings file, these defaults: the counter as it always was.
struct Settings {
    Exercise exercise = Exercise::Stairs;
    int stairsSteps = 13;
    double stairsStepHeightCm = 20;
    double stepHeightCm = 20;
    double minIntervalSeconds = 6;
    std::optional<double> weightKg;  // none: no kcal
    std::optional<int> dailyGoal;    // repetitions a day; none: no goal

    bool operator==(const Settings&) const = default;
};

// The file's keys, in the order a new file lists them.
enum class SettingKey {
    Exercise,
    StairsSteps,
    StairsStepHeightCm,
    StepHeightCm,
    MinIntervalSeconds,
    WeightKg,
    DailyGoal,
};
inline constexpr SettingKey kSettingKeys[] = {
    SettingKey::Exercise,
    SettingKey::StairsSteps,
    SettingKey::StairsStepHeightCm,
    SettingKey::StepHeightCm,
    SettingKey::MinIntervalSeconds,
    SettingKey::WeightKg,
    SettingKey::DailyGoal,
};

// What a numeric key takes: its range, whether whole numbers only, and
// whether it may be empty.
struct SettingRange {
    double minimum = 0;
    double maximum = 0;
    bool wholeNumber = false;
    bool mayBeEmpty = false;
};

// "stairs_steps"
std::string_view KeyName(SettingKey key);
// Exercise takes a word, not a number: its range is empty.
SettingRange RangeOf(SettingKey key);

// The value a key has in `settings`, as the file writes it: "stairs",
// "13", "17.5", "" for an empty weight or goal.
std::string ValueText(const Settings& settings, SettingKey key);

// Reads `text` as `key`'s value into `settings`: surrounding spaces are
// ignored, full-width digits and point are read as ASCII ones (what an input
// method types), an empty text empties a key that may be empty. False, and
// `settings` unchanged, when the text is not a number in the key's range.
bool SetValue(Settings& settings, SettingKey key, std::string_view text);

// The settings of a file's text, and the keys whose values were missing,
// not a number or out of range, which keep their defaults. Unknown keys are
// none of the program's business and are not reported.
struct SettingsRead {
    Settings settings;
    std::vector<SettingKey> ignored;
};
SettingsRead ParseSettings(std::string_view text);

// The file's text after saving `settings` over `oldText`: the line of each
// key of `keys` gets its new value (an inline comment after it stays), those
// it lacks are added at its end, and everything else (other keys' lines,
// comments, unknown keys, blank lines, the byte-order mark and the line
// ends) is kept as it was. An empty `oldText` gives a new file that lists
// every key with what it means, with `lineEnd` between lines.
std::string SettingsFileText(std::string_view oldText, const Settings& settings, std::string_view lineEnd,
    const std::vector<SettingKey>& keys = { std::begin(kSettingKeys), std::end(kSettingKeys) });

// The lock-out in ticks of the 300 ms timer: min_interval_seconds ÷ 0.3,
// rounded to the nearest. The default 6 s gives 20.
std::int32_t LockoutTicks(const Settings& settings);

// The height climbed in one repetition, in metres.
double RiseMetres(const Settings& settings);

} // namespace Trelvo_counter2
