#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The ports of the workout core: what the rules show and read, the clock and
// the beep. The window implements the display, main builds the real clock and
// beep, and the tests fake all three (tests/core/fake_ports.h).
namespace Trelvo_counter2 {

// What the workout rules show and the key input they read, named by what
// they mean; the window decides which of its controls shows each. Texts are
// UTF-8.
class WorkoutDisplay {
public:
    virtual ~WorkoutDisplay() = default;
    virtual void ShowCount(const std::string& text) = 0;
    virtual void ShowStartTime(const std::string& text) = 0;
    virtual void ShowLastCountTime(const std::string& text) = 0;
    virtual void ShowElapsed(const std::string& text) = 0;
    virtual void ShowAverage(const std::string& text) = 0;
    // What the person typed since the last tick, and emptying it.
    virtual std::string KeyInput() const = 0;
    virtual void ClearKeyInput() = 0;
};

// Calendar time in whole seconds and its breakdown into local time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Time64() = 0;
    virtual std::tm LocalTime(std::int64_t seconds) = 0;
};

// Which beep: the one of every count, or the one of the count that reaches
// the day's goal, which the person must be able to tell from the other by
// ear alone.
enum class BeepKind { Count, GoalReached };

// Asks for the system's beep of that kind and returns at once.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep(BeepKind kind) = 0;
};

// Everything the rules reach outside the state record.
struct WorkoutPorts {
    WorkoutDisplay& display;
    Clock& clock;
    Beeper& beeper;
};

} // namespace Trelvo_counter2
