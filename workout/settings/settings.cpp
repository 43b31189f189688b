// The settings file's keys, their ranges, and the reading and rewriting of
// its text. Values are read with std::from_chars, so a locale's decimal
// comma never changes what a file means.
#include "settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Trelvo_counter2 {

namespace {

// One row of the table that reading, range checks and writing share. The name is what a line is
// matched by, and the range is what SetValue holds a number to.
struct KeyInfo {
    SettingKey key;
    std::string_view name;
    SettingRange range;
    std::string_view meaning; // the comment a new file gives it
};

// The comments are for the person who opens the file in an editor: in
// Japanese, each naming the field of the settings window that sets the key,
// with the values it takes.
constexpr KeyInfo kKeys[] = {
    { SettingKey::Exercise, "exercise", {}, "運動：stairs（階段）か step（踏み台）" },
    { SettingKey::StairsSteps, "stairs_steps", { 1, 100, true, false },
        "段数：1回の昇り降りで上る段の数（1〜100）" },
    { SettingKey::StairsStepHeightCm, "stairs_step_height_cm", { 5, 40, false, false },
        "1段の高さ (cm)：階段の1段の高さ（5〜40）" },
    { SettingKey::StepHeightCm, "step_height_cm", { 5, 60, false, false }, "台の高さ (cm)：踏み台の高さ（5〜60）" },
    { SettingKey::MinIntervalSeconds, "min_interval_seconds", { 1.5, 60, false, false },
        "次のカウントまでの最短間隔 (秒)：開始か前のカウントからこの秒数がたつまでは数えません（1.5〜60）" },
    { SettingKey::WeightKg, "weight_kg", { 20, 300, false, true },
        "体重 (kg)：空欄なら消費カロリーを出しません（20〜300）" },
    { SettingKey::DailyGoal, "daily_goal", { 1, 100000, true, true }, "1日の目標 (回)：空欄なら目標なし（1〜100000）" },
};

const KeyInfo& InfoOf(SettingKey key)
{
    // The key's enum value is the index, so kKeys must list its rows in the enum's order; a row
    // out of place would hand out another key's name and range.
    return kKeys[static_cast<int>(key)];
}

const KeyInfo* InfoNamed(std::string_view name)
{
    // The match is exact, capitals included. An unknown name gives null, which callers take as a
    // line to leave alone.
    for (const KeyInfo& info : kKeys)
        if (info.name == name)
            return &info;
    return nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into `text`, so it lives no longer than the characters behind it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Full-width digits (U+FF10..U+FF19) and point (U+FF0E), as an input method
// types them, made ASCII; an ideographic space made an ASCII one.
std::string AsciiDigits(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and 0xEF would then compare as a negative number; hence the
        // cast.
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        // A full-width 5 is the bytes EF BC 95, and '0' + 0x95 - 0x90 is '5'. The bound on i + 2
        // keeps a sequence cut short at the end from being read past; its bytes are copied as they
        // are.
        if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x90
            && byte(i + 2) <= 0x99) {
            out += static_cast<char>('0' + byte(i + 2) - 0x90);
            i += 2;
        } else if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) == 0x8E) {
            out += '.';
            i += 2;
        } else if (i + 2 < text.size() && byte(i) == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {
            out += ' ';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A plain decimal number: digits with at most one point, no sign, no
// exponent, nothing else.
std::optional<double> ParseNumber(std::string_view text)
{
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    int points = 0, digits = 0;
    // from_chars alone would also take "-5", "1e3" and "inf", so the characters are checked first.
    // ".5" and "5." pass; "." has no digit and does not.
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    if (points > 1 || digits == 0)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string NumberText(double value)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same value:
    // 17.5 gives "17.5" and 20.0 gives "20".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The value part of a line after its '=': up to an inline comment (a ';' or
// '#' after a blank), trimmed; `comment` gets what follows the value.
std::string_view ValuePart(std::string_view afterEquals, std::string_view& comment)
{
    std::size_t end = afterEquals.size();
    for (std::size_t i = 0; i < afterEquals.size(); ++i) {
        // A mark right after the value belongs to it: "60 ; me" gives 60, while "60;me" stays
        // whole and is then refused as a number.
        if ((afterEquals[i] == ';' || afterEquals[i] == '#') && (i == 0 || IsBlank(afterEquals[i - 1]))) {
            end = i;
            break;
        }
    }
    // The blanks before the comment go with the comment, so a rewritten line keeps its spacing:
    // "60    ; me" splits into "60" and "    ; me".
    std::size_t valueEnd = end;
    while (valueEnd > 0 && IsBlank(afterEquals[valueEnd - 1]))
        --valueEnd;
    comment = afterEquals.substr(valueEnd);
    return Trimmed(afterEquals.substr(0, valueEnd));
}

struct Line {
    std::string_view text;    // without its line end
    std::string_view lineEnd; // "\r\n", "\n", "\r" or "" for the last
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back({ text, {} });
            break;
        }
        // "\r\n" is taken as one line end; taken apart, it would add an empty line after each
        // line. A text that finishes with a line end gives no empty last line.
        const std::size_t endLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({ text.substr(0, end), text.substr(end, endLength) });
        text.remove_prefix(end + endLength);
    }
    return lines;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The key of a `key=value` line, or nothing for a comment or a blank line.
std::optional<std::string_view> KeyOfLine(std::string_view line, std::string_view& afterEquals)
{
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return std::nullopt;
    // The '=' is sought in the untrimmed line, and only the name is trimmed, so "weight_kg = 60"
    // and "weight_kg=60" name the same key. `afterEquals` is set only when a name is returned.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    afterEquals = line.substr(equals + 1);
    return Trimmed(line.substr(0, equals));
}

} // namespace

std::string_view KeyName(SettingKey key)
{
    return InfoOf(key).name;
}

SettingRange RangeOf(SettingKey key)
{
    return InfoOf(key).range;
}

std::string ValueText(const Settings& settings, SettingKey key)
{
    switch (key) {
    case SettingKey::Exercise:
        return settings.exercise == Exercise::Step ? "step" : "stairs";
    case SettingKey::StairsSteps:
        return std::to_string(settings.stairsSteps);
    case SettingKey::StairsStepHeightCm:
        return NumberText(settings.stairsStepHeightCm);
    case SettingKey::StepHeightCm:
        return NumberText(settings.stepHeightCm);
    case SettingKey::MinIntervalSeconds:
        return NumberText(settings.minIntervalSeconds);
    case SettingKey::WeightKg:
        // An unset weight or goal is written as empty text, which SetValue reads back as unset.
        return settings.weightKg ? NumberText(*settings.weightKg) : std::string();
    case SettingKey::DailyGoal:
        return settings.dailyGoal ? std::to_string(*settings.dailyGoal) : std::string();
    }
    return {};
}

// Returns false and leaves `settings` untouched when the text does not suit the key, since the
// checks come before the assignments.
bool SetValue(Settings& settings, SettingKey key, std::string_view text)
{
    // `value` below is a view into this string, so the converted text has to stay in a variable of
    // its own.
    const std::string ascii = AsciiDigits(text);
    const std::string_view value = Trimmed(ascii);
    if (key == SettingKey::Exercise) {
        if (value == "stairs")
            settings.exercise = Exercise::Stairs;
        else if (value == "step")
            settings.exercise = Exercise::Step;
        else
            return false;
        return true;
    }
    const SettingRange range = RangeOf(key);
    if (value.empty()) {
        if (!range.mayBeEmpty)
            return false;
        // Weight and goal are the two keys whose range allows an empty value, so the other branch
        // can only be the goal. Another such key would need a branch of its own here.
        if (key == SettingKey::WeightKg)
            settings.weightKg.reset();
        else
            settings.dailyGoal.reset();
        return true;
    }
    const std::optional<double> number = ParseNumber(value);
    // Both limits are themselves allowed. For a whole-number key "12.0" passes and "12.5" does
    // not.
    if (!number || *number < range.minimum || *number > range.maximum
        || (range.wholeNumber && *number != std::floor(*number)))
        return false;
    switch (key) {
    case SettingKey::StairsSteps:
        settings.stairsSteps = static_cast<int>(*number);
        break;
    case SettingKey::StairsStepHeightCm:
        settings.stairsStepHeightCm = *number;
        break;
    case SettingKey::StepHeightCm:
        settings.stepHeightCm = *number;
        break;
    case SettingKey::MinIntervalSeconds:
        settings.minIntervalSeconds = *number;
        break;
    case SettingKey::WeightKg:
        settings.weightKg = *number;
        break;
    case SettingKey::DailyGoal:
        settings.dailyGoal = static_cast<int>(*number);
        break;
    // Settled before the range was looked up; it stands here so that the switch names each key.
    case SettingKey::Exercise:
        break;
    }
    return true;
}

// Does not fail as a whole: it starts from the default settings, skips lines it does not know, and
// lists in `ignored` the keys whose value was refused.
SettingsRead ParseSettings(std::string_view text)
{
    SettingsRead read;
    // Left in place, the mark would become part of the first line's name and that key would not be
    // found.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    for (const Line& line : SplitLines(text)) {
        std::string_view afterEquals;
        const std::optional<std::string_view> name = KeyOfLine(line.text, afterEquals);
        const KeyInfo* info = name ? InfoNamed(*name) : nullptr;
        if (!info)
            continue;
        std::string_view comment;
        const std::string_view value = ValuePart(afterEquals, comment);
        // A later line of the same key stands, as in every such file.
        std::erase(read.ignored, info->key);
        Settings defaults;
        if (!SetValue(read.settings, info->key, value)) {
            // A refused value also undoes an earlier good line: stairs_steps=12 followed by
            // stairs_steps=abc ends at the default, with the key in `ignored`. In the opposite
            // order it ends at 12 and is not listed.
            SetValue(read.settings, info->key, ValueText(defaults, info->key));
            read.ignored.push_back(info->key);
        }
    }
    return read;
}

// Rewrites the old text line by line, so comments, unknown lines and the order a person gave them
// survive. Only the values of `keys` change, and those of them that are missing are added at the
// end.
std::string SettingsFileText(std::string_view oldText, const Settings& settings, std::string_view lineEnd,
    const std::vector<SettingKey>& keys)
{
    const auto saved = [&](SettingKey key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    std::string out;
    // A new file gets each key of the table with its comment, whether or not it is in `keys`.
    if (oldText.empty()) {
        out += "; トレルヴォ階段昇降カウンターの設定です。; か # で始まる行はコメントです。";
        out += lineEnd;
        out += "; Trelvo stair-step counter settings. Lines beginning with ; or # are comments.";
        out += lineEnd;
        for (const KeyInfo& info : kKeys) {
            out += std::string(info.name) + '=' + ValueText(settings, info.key) + "    ; " + std::string(info.meaning);
            out += lineEnd;
        }
        return out;
    }
    std::string_view body = oldText;
    if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        out += kByteOrderMark;
        body.remove_prefix(kByteOrderMark.size());
    }
    const std::vector<Line> lines = SplitLines(body);
    // The file's own line end for what is added.
    std::string_view ownEnd = lineEnd;
    // The first line end found decides; the caller's `lineEnd` serves only a text that has none.
    for (const Line& line : lines)
        if (!line.lineEnd.empty()) {
            ownEnd = line.lineEnd;
            break;
        }
    // Indexed by the enum value, as kKeys is. A key on several lines is rewritten on each of them,
    // so the last one, which ParseSettings goes by, is right too.
    bool written[std::size(kKeys)] = {};
    for (const Line& line : lines) {
        std::string_view afterEquals;
        const std::optional<std::string_view> name = KeyOfLine(line.text, afterEquals);
        const KeyInfo* info = name ? InfoNamed(*name) : nullptr;
        if (!info || !saved(info->key)) {
            out += line.text; // not ours, or not saved now: as it was
        } else {
            std::string_view comment;
            ValuePart(afterEquals, comment);
            const std::size_t equals = line.text.find('=');
            // The name and the blanks before '=' stay as typed, and the blanks after it go:
            // "weight_kg = 60 ; me" with a weight of 62.5 becomes "weight_kg =62.5 ; me".
            out += line.text.substr(0, equals + 1);
            out += ValueText(settings, info->key);
            // A value now empty keeps its comment apart from the '='.
            out += comment;
            written[static_cast<int>(info->key)] = true;
        }
        out += line.lineEnd;
    }
    bool endsOpen = !lines.empty() && lines.back().lineEnd.empty();
    for (const KeyInfo& info : kKeys) {
        if (written[static_cast<int>(info.key)] || !saved(info.key))
            continue;
        // A last line without a line end needs one before anything is added, or the new key would
        // run on from it. Once is enough, as each added line brings its own.
        if (endsOpen) {
            out += ownEnd;
            endsOpen = false;
        }
        out += std::string(info.name) + '=' + ValueText(settings, info.key);
        out += ownEnd;
    }
    return out;
}

std::int32_t LockoutTicks(const Settings& settings)
{
    // Rounded to the nearest whole tick: 1.5 seconds gives 5 and 2 seconds gives 7 (6.67). Cutting
    // off instead could lose a tick when the division falls just short of a whole number.
    return static_cast<std::int32_t>(std::lround(settings.minIntervalSeconds / 0.3));
}

double RiseMetres(const Settings& settings)
{
    if (settings.exercise == Exercise::Step)
        return settings.stepHeightCm / 100.0;
    // The height is per step, so it is multiplied by the number of steps: 14 steps of 20 cm rise
    // 2.8 m.
    return settings.stairsSteps * settings.stairsStepHeightCm / 100.0;
}

} // namespace Trelvo_counter2
