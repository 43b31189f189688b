#include "settings/settings_messages.h"

#include "files/fault_text.h"

namespace Trelvo_counter2 {

namespace {

// How wide a text is in columns: a Japanese character takes two, as wide
// as two letters.
std::size_t Columns(const std::string& text)
{
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            columns += 1;
        else if (byte >= 0xC0)
            columns += 2; // the first byte of a character; the rest add nothing
    }
    return columns;
}

std::string CaptionsOf(const std::vector<SettingKey>& keys)
{
    std::string names;
    for (const SettingKey key : keys) {
        if (!names.empty())
            names += "、";
        names += SettingLabel(key);
    }
    return names;
}

// The captions of `keys` in the text, or, should that not fit the
// counter's notice line, how many they are and where to mend them.
std::string IgnoredText(const std::string& file, const std::vector<SettingKey>& keys, const std::string& outcome)
{
    const std::string named = FileNameOf(file) + " の " + CaptionsOf(keys) + " は使えない値のため、" + outcome;
    if (Columns(named) <= kNoticeColumns)
        return named;
    return FileNameOf(file) + " の " + std::to_string(keys.size()) + " つの設定 は使えない値のため、" + outcome
        + "。設定（Alt+E）で直せます";
}

} // namespace

std::string SettingLabel(SettingKey key)
{
    switch (key) {
    case SettingKey::Exercise:
        return "運動";
    case SettingKey::StairsSteps:
        return "段数";
    case SettingKey::StairsStepHeightCm:
        return "1段の高さ (cm)";
    case SettingKey::StepHeightCm:
        return "台の高さ (cm)";
    case SettingKey::MinIntervalSeconds:
        return "次のカウントまでの最短間隔 (秒)";
    case SettingKey::WeightKg:
        return "体重 (kg)";
    case SettingKey::DailyGoal:
        return "1日の目標 (回)";
    }
    return {};
}

std::string SettingsSaveFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を保存できませんでした（" + FaultReason(file, outcome)
        + "）。この設定はプログラムを終了するまで使われます";
}

std::string SettingsReadFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を読めませんでした（" + ReadFaultReason(file, outcome) + "）。既定の設定を使います";
}

std::string IgnoredSettingsText(const std::string& file, const std::vector<SettingKey>& keys)
{
    return IgnoredText(file, keys, "既定の値を使います");
}

std::string SettingsRereadFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を読めませんでした（" + ReadFaultReason(file, outcome) + "）。いままでの設定を使います";
}

std::string IgnoredOnRereadText(const std::string& file, const std::vector<SettingKey>& keys)
{
    return IgnoredText(file, keys, "いままでの値を使います");
}

} // namespace Trelvo_counter2
