#include "settings/settings_messages.h"

#include "files/fault_text.h"

namespace Trelvo_counter2 {

namespace {

// The captions, or their count, and where they are mended.
std::string KeysNamed(const std::vector<SettingKey>& keys)
{
    if (keys.size() > kNamedAtMost)
        return std::to_string(keys.size()) + " つの設定";
    std::string names;
    for (const SettingKey key : keys) {
        if (!names.empty())
            names += "、";
        names += SettingLabel(key);
    }
    return names;
}

std::string WhereToMend(const std::vector<SettingKey>& keys)
{
    return keys.size() > kNamedAtMost ? "。設定（Alt+E）で直せます" : "";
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
    return "設定を保存できませんでした（" + FaultReason(FileNameOf(file), outcome)
        + "）。この設定はプログラムを終了するまで使われます";
}

std::string SettingsReadFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を読めませんでした（" + ReadFaultReason(FileNameOf(file), outcome) + "）。既定の設定を使います";
}

std::string IgnoredSettingsText(const std::string& file, const std::vector<SettingKey>& keys)
{
    return FileNameOf(file) + " の " + KeysNamed(keys) + " は使えない値のため、既定の値を使います" + WhereToMend(keys);
}

std::string SettingsRereadFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を読めませんでした（" + ReadFaultReason(FileNameOf(file), outcome) + "）。いままでの設定を使います";
}

std::string IgnoredOnRereadText(const std::string& file, const std::vector<SettingKey>& keys)
{
    return FileNameOf(file) + " の " + KeysNamed(keys) + " は使えない値のため、いままでの値を使います" + WhereToMend(keys);
}

} // namespace Trelvo_counter2
