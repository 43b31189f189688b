#pragma once

// DurationText and AverageText over the whole 32-bit range, against a
// reference written another way: 64-bit magnitudes and explicit signs.
#include "case_check.h"
#include "counting/texts.h"

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Trelvo_counter2::testing {

namespace text_range {

inline constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

inline std::string Signed(bool negative, std::int64_t magnitude)
{
    std::string text = std::to_string(magnitude);
    if (negative && magnitude != 0)
        text.insert(text.begin(), '-');
    return text;
}

// Works on the magnitude and puts the sign back on every figure that is not 0.
inline std::string ReferenceDuration(std::int64_t s)
{
    const bool negative = s < 0;
    const std::int64_t magnitude = negative ? -s : s;
    const std::int64_t hours = magnitude / 3600;
    const std::int64_t minutes = magnitude % 3600 / 60;
    const std::int64_t seconds = magnitude % 60;
    std::string text;
    if (hours > 0) {
        text += Signed(negative, hours);
        text += "時 ";
    }
    if (hours > 0 || minutes > 0) {
        text += Signed(negative, minutes);
        text += "分 ";
    }
    text += Signed(negative, seconds);
    text += "秒";
    return text;
}

// The exact quotient rounded half away from zero, in integers.
inline std::int64_t ReferenceAverage(std::int64_t s, std::int64_t n)
{
    const std::int64_t magnitude = s < 0 ? -s : s;
    const std::int64_t rounded = (2 * magnitude + n) / (2 * n);
    return s < 0 ? -rounded : rounded;
}

// Dense around the places where the text changes shape, sparse elsewhere.
inline std::vector<std::int64_t> Samples()
{
    std::set<std::int64_t> samples;
    for (std::int64_t centre : { std::int64_t(0), std::int64_t(60), std::int64_t(-60), std::int64_t(3600),
             std::int64_t(-3600), std::int64_t(86400), std::int64_t(-86400), kMin, kMax }) {
        for (std::int64_t d = -3000; d <= 3000; ++d) {
            const std::int64_t s = centre + d;
            if (s >= kMin && s <= kMax)
                samples.insert(s);
        }
    }
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<std::int64_t> anywhere(kMin, kMax);
    for (int i = 0; i < 100000; ++i)
        samples.insert(anywhere(random));
    return { samples.begin(), samples.end() };
}

inline void ReferenceAgreesWithKnownTexts(CaseCheck& check)
{
    CASE_EQUAL(check, ReferenceDuration(-3665), std::string("-1時 -1分 -5秒"));
    CASE_EQUAL(check, ReferenceDuration(3605), std::string("1時 0分 5秒"));
    CASE_EQUAL(check, ReferenceAverage(-5, 2), std::int64_t(-3));
    CASE_EQUAL(check, ReferenceAverage(101, 2), std::int64_t(51));
}

inline void DurationOverTheWholeRange(CaseCheck& check)
{
    const std::vector<std::int64_t> samples = Samples();
    CASE_TRUE(check, samples.front() == kMin && samples.back() == kMax);
    for (std::int64_t s : samples) {
        const std::int32_t seconds = static_cast<std::int32_t>(s);
        if (!CASE_EQUAL(check, DurationText(seconds), ReferenceDuration(s)))
            return; // the first wrong text says enough
    }
}

inline bool AverageAgrees(CaseCheck& check, std::int64_t s, std::int64_t n)
{
    const std::int32_t seconds = static_cast<std::int32_t>(s);
    const std::int32_t count = static_cast<std::int32_t>(n);
    if (AverageText(seconds, count) == ReferenceDuration(ReferenceAverage(s, n)))
        return true;
    check.True(false, ("AverageText(" + std::to_string(s) + ", " + std::to_string(n) + ") is \""
                          + AverageText(seconds, count) + "\"").c_str(),
        __LINE__);
    return false;
}

inline void AverageOverTheWholeRangeWithEveryCountTo1000(CaseCheck& check)
{
    const std::vector<std::int64_t> samples = Samples();
    std::vector<std::int64_t> chosen;
    for (std::size_t i = 0; i < samples.size(); i += 40)
        chosen.push_back(samples[i]);
    chosen.insert(chosen.end(), { kMin, kMin + 1, kMax, kMax - 1, 0, 1, -1, 59, -59, 60, -60, 119, -119 });
    for (std::int64_t s : chosen)
        for (std::int64_t n = 1; n <= 1000; ++n)
            if (!AverageAgrees(check, s, n))
                return;
    // The largest counts, where the average is all rounding.
    for (std::int64_t s : { kMin, kMax, std::int64_t(0), std::int64_t(1073741824), std::int64_t(-1073741824) })
        for (std::int64_t n : { kMax, kMax - 1, std::int64_t(1073741823), std::int64_t(1073741824) })
            if (!AverageAgrees(check, s, n))
                return;
}

} // namespace text_range

struct TextRangeCase {
    const char* name;
    void (*run)(CaseCheck&);
};

inline constexpr TextRangeCase kTextRangeCases[] = {
    { "reference agrees with known texts", text_range::ReferenceAgreesWithKnownTexts },
    { "duration over the whole range", text_range::DurationOverTheWholeRange },
    { "average over the whole range with every count to 1000",
        text_range::AverageOverTheWholeRangeWithEveryCountTo1000 },
};

} // namespace Trelvo_counter2::testing
