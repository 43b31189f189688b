#include "settings/settings_wanted.h"

#include <charconv>

namespace Trelvo_counter2 {

namespace {

// The shortest text that reads back as the number, never in an exponent's
// form: 1.5, 60, 100000.
std::string Shortest(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

std::string WantedValueText(SettingKey key)
{
    if (key == SettingKey::Exercise)
        return {};
    const SettingRange range = RangeOf(key);
    const std::string span = Shortest(range.minimum) + "〜" + Shortest(range.maximum);
    const std::string kind = range.wholeNumber ? "の整数" : "の数";
    return (range.mayBeEmpty ? "空欄か" : "") + span + kind + "を入力してください";
}

} // namespace Trelvo_counter2
