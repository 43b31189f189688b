// DurationText and AverageText over the whole 32-bit range, against a
// reference written another way: 64-bit magnitudes and explicit signs.
#include "texts.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>

using namespace Trelvo_counter2;

namespace {

// Compares DurationText and AverageText with two reference functions that work in 64-bit integers.
// Samples() supplies seconds in ascending order; one test walks all of them, the other pairs a
// thinned selection with many counts. A separate test pins the references to known texts, since
// agreeing with a wrong reference would prove nothing. The limits are 64-bit so that -kMin and
// kMin - 3000 can be computed without overflow.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::string Signed(bool negative, std::int64_t magnitude)
{
    std::string text = std::to_string(magnitude);
    // Without the zero test, -3600 would read "-1時 -0分 -0秒".
    if (negative && magnitude != 0)
        text.insert(text.begin(), '-');
    return text;
}

// Works on the magnitude and puts the sign back on every figure that is not 0.
std::string ReferenceDuration(std::int64_t s)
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
    // Minutes appear once there are hours, even at 0, so 3605 gives "1時 0分 5秒".
    if (hours > 0 || minutes > 0) {
        text += Signed(negative, minutes);
        text += "分 ";
    }
    text += Signed(negative, seconds);
    text += "秒";
    return text;
}

// The exact quotient rounded half away from zero, in integers.
std::int64_t ReferenceAverage(std::int64_t s, std::int64_t n)
{
    const std::int64_t magnitude = s < 0 ? -s : s;
    // Adding half of n before dividing, with both sides doubled to stay in integers. For -5 over 2
    // this is (10 + 2) / 4 = 3, then -3 once the sign is back. n must be positive.
    const std::int64_t rounded = (2 * magnitude + n) / (2 * n);
    return s < 0 ? -rounded : rounded;
}

// Dense around the places where the text changes shape, sparse elsewhere.
std::vector<std::int64_t> Samples()
{
    // The windows around 0, 60 and 3600 overlap; the set drops the duplicates and keeps the values
    // sorted.
    std::set<std::int64_t> samples;
    for (std::int64_t centre : { std::int64_t(0), std::int64_t(60), std::int64_t(-60), std::int64_t(3600),
             std::int64_t(-3600), std::int64_t(86400), std::int64_t(-86400), kMin, kMax }) {
        for (std::int64_t d = -3000; d <= 3000; ++d) {
            const std::int64_t s = centre + d;
            // Half of the windows at kMin and kMax lies outside 32 bits, where the later cast to
            // int32_t would change the value.
            if (s >= kMin && s <= kMax)
                samples.insert(s);
        }
    }
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<std::int64_t> anywhere(kMin, kMax);
    for (int i = 0; i < 100000; ++i)
        samples.insert(anywhere(random));
    return { samples.begin(), samples.end() };
}

} // namespace

class TextRangeTest : public QObject {
    Q_OBJECT

private slots:
    void referenceAgreesWithKnownTexts()
    {
        QCOMPARE(ReferenceDuration(-3665), std::string("-1時 -1分 -5秒"));
        QCOMPARE(ReferenceDuration(3605), std::string("1時 0分 5秒"));
        QCOMPARE(ReferenceAverage(-5, 2), std::int64_t(-3));
        QCOMPARE(ReferenceAverage(101, 2), std::int64_t(51));
    }

    void durationOverTheWholeRange()
    {
        const std::vector<std::int64_t> samples = Samples();
        // Relies on the ascending order to show that both limits are present.
        QVERIFY(samples.front() == kMin && samples.back() == kMax);
        for (std::int64_t s : samples) {
            const std::string expected = ReferenceDuration(s);
            if (DurationText(static_cast<std::int32_t>(s)) != expected)
                QFAIL(qPrintable(QString("DurationText(%1)").arg(s)));
        }
    }

    void averageOverTheWholeRangeWithEveryCountTo1000()
    {
        const std::vector<std::int64_t> samples = Samples();
        std::vector<std::int64_t> chosen;
        // Every 40th of roughly 131,000 samples, because each one is tried with 1000 counts.
        for (std::size_t i = 0; i < samples.size(); i += 40)
            chosen.push_back(samples[i]);
        chosen.insert(chosen.end(), { kMin, kMin + 1, kMax, kMax - 1, 0, 1, -1, 59, -59, 60, -60, 119, -119 });
        for (std::int64_t s : chosen) {
            for (std::int64_t n = 1; n <= 1000; ++n) {
                // The average becomes whole seconds first and text second, so rounding can carry
                // into minutes and hours.
                const std::string expected = ReferenceDuration(ReferenceAverage(s, n));
                if (AverageText(static_cast<std::int32_t>(s), static_cast<std::int32_t>(n)) != expected)
                    QFAIL(qPrintable(QString("AverageText(%1, %2)").arg(s).arg(n)));
            }
        }
        // The largest counts, where the average is all rounding.
        for (std::int64_t s : { kMin, kMax, std::int64_t(0), std::int64_t(1073741824), std::int64_t(-1073741824) })
            for (std::int64_t n : { kMax, kMax - 1, std::int64_t(1073741823), std::int64_t(1073741824) })
                QCOMPARE(AverageText(static_cast<std::int32_t>(s), static_cast<std::int32_t>(n)),
                    ReferenceDuration(ReferenceAverage(s, n)));
    }
};

QTEST_APPLESS_MAIN(TextRangeTest)
#include "test_text_range.moc"
