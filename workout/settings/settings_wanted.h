#pragma once

// What a setting takes, in the person's own words, for a value they typed
// that it does not take.
#include "settings/settings.h"

#include <string>

namespace Trelvo_counter2 {

// "1〜100の整数を入力してください", "5〜40の数を入力してください", and for a
// setting that may be left empty "空欄か20〜300の数を入力してください": the
// range RangeOf gives, whole numbers said as such. "" for the exercise,
// which is chosen, not typed.
std::string WantedValueText(SettingKey key);

} // namespace Trelvo_counter2
