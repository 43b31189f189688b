#pragma once

#include "counting/ports.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Hand-driven stand-ins for the window, the clock and the beep.
namespace Trelvo_counter2::testing {

struct FakeDisplay final : WorkoutDisplay {
    std::string count, stime, ctime, diftime, avetime, kbinput;
    int kbinputClears = 0;

    void ShowCount(const std::string& text) override { count = text; }
    void ShowStartTime(const std::string& text) override { stime = text; }
    void ShowLastCountTime(const std::string& text) override { ctime = text; }
    void ShowElapsed(const std::string& text) override { diftime = text; }
    void ShowAverage(const std::string& text) override { avetime = text; }
    std::string KeyInput() const override { return kbinput; }
    void ClearKeyInput() override
    {
        kbinput.clear();
        ++kbinputClears;
    }
};

// A clock that stands still until the test moves it; local time is UTC.
struct FakeClock final : Clock {
    std::int64_t seconds = 1704445387; // 2024-01-05 09:03:07 UTC
    int reads = 0;

    std::int64_t Time64() override
    {
        ++reads;
        return seconds;
    }
    std::tm LocalTime(std::int64_t value) override
    {
        std::tm broken {};
#ifdef _WIN32
        const __time64_t t = value;
        _gmtime64_s(&broken, &t);
#else
        const std::time_t t = static_cast<std::time_t>(value);
        gmtime_r(&t, &broken);
#endif
        return broken;
    }
};

// Counts the beeps and keeps which kind each was, so a test can tell the
// goal's beep from a count's.
struct FakeBeeper final : Beeper {
    int beeps = 0;
    std::vector<BeepKind> kinds;
    void Beep(BeepKind kind) override
    {
        ++beeps;
        kinds.push_back(kind);
    }
    int GoalBeeps() const
    {
        int goal = 0;
        for (BeepKind kind : kinds)
            goal += kind == BeepKind::GoalReached ? 1 : 0;
        return goal;
    }
};

} // namespace Trelvo_counter2::testing
