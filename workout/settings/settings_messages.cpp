#include "settings/settings_messages.h"

#include "files/fault_text.h"

namespace Trelvo_counter2 {

std::string SettingsSaveFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を保存できませんでした（" + FaultReason(file, outcome) + "）";
}

std::string SettingsReadFailureText(const std::string& file, const FileOutcome& outcome)
{
    return "設定を読めませんでした（" + ReadFaultReason(file, outcome) + "）。既定の設定を使います";
}

std::string IgnoredSettingsText(const std::string& file, const std::vector<SettingKey>& keys)
{
    std::string names;
    for (const SettingKey key : keys) {
        if (!names.empty())
            names += ", ";
        names += KeyName(key);
    }
    return FileNameOf(file) + " の " + names + " は使えない値のため、既定の値を使います";
}

} // namespace Trelvo_counter2
