#pragma once

// What the person is told when the settings file cannot be read or saved,
// or holds values that cannot be used: Japanese texts naming the file and
// the reason, and the settings by the captions the settings window gives
// them.
#include "files/files.h"
#include "settings/settings.h"

#include <string>
#include <vector>

namespace Trelvo_counter2 {

// The caption of the setting in the settings window: "体重 (kg)".
std::string SettingLabel(SettingKey key);

// "設定を保存できませんでした（settings.ini という名前のフォルダーがあります）。この設定は
// プログラムを終了するまで使われます": the settings stay in force for the
// session but could not be kept.
std::string SettingsSaveFailureText(const std::string& file, const FileOutcome& outcome);

// What the file's first reading found, shown until a save puts settings
// the file can keep in force:
// "設定を読めませんでした（…）。既定の設定を使います": a settings file there but unreadable;
// "settings.ini の 段数、体重 (kg) は使えない値のため、既定の値を使います", or, where
// the captions would not fit the counter's notice line (kNoticeColumns),
// "settings.ini の 3 つの設定 は使えない値のため、既定の値を使います。設定（Alt+E）で直せます".
std::string SettingsReadFailureText(const std::string& file, const FileOutcome& outcome);
std::string IgnoredSettingsText(const std::string& file, const std::vector<SettingKey>& keys);
// How many columns (a Japanese character takes two) the counter's notice
// line shows in its font without narrowing it.
inline constexpr std::size_t kNoticeColumns = 94;

// What a later reading found, once another program wrote the file while
// this one runs: the settings in force stay, and the person is told so.
std::string SettingsRereadFailureText(const std::string& file, const FileOutcome& outcome);
std::string IgnoredOnRereadText(const std::string& file, const std::vector<SettingKey>& keys);

} // namespace Trelvo_counter2
