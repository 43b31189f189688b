#pragma once

// What the person is told when the settings file cannot be read or saved,
// or holds values that cannot be used: Japanese texts naming the file and
// the reason.
#include "files/files.h"
#include "settings/settings.h"

#include <string>
#include <vector>

namespace Trelvo_counter2 {

// "設定を保存できませんでした（settings.ini という名前のフォルダーがあります）":
// the settings stay in force for the session but could not be kept.
std::string SettingsSaveFailureText(const std::string& file, const FileOutcome& outcome);

// "設定を読めませんでした（…）。既定の設定を使います": a settings file there but unreadable.
std::string SettingsReadFailureText(const std::string& file, const FileOutcome& outcome);

// "settings.ini の stairs_steps, weight_kg は使えない値のため、既定の値を使います".
std::string IgnoredSettingsText(const std::string& file, const std::vector<SettingKey>& keys);

} // namespace Trelvo_counter2
