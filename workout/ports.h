#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace Trelvo_counter2 {

// The outputs the workout rules write, named after the controls that show
// them. The window implements this; the tests fake it. Texts are UTF-8.
class WorkoutDisplay {
public:
    virtual ~WorkoutDisplay() = default;
    virtual void set_textBox_count(const std::string& text) = 0;
    virtual void set_label_stime(const std::string& text) = 0;
    virtual void set_label_ctime(const std::string& text) = 0;
    virtual void set_label_diftime(const std::string& text) = 0;
    virtual void set_label_avetime(const std::string& text) = 0;
    virtual std::string get_textBox_kbinput() const = 0;
    virtual void clear_textBox_kbinput() = 0;
};

// Calendar time in whole seconds and its breakdown into local time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Time64() = 0;
    virtual std::tm LocalTime(std::int64_t seconds) = 0;
};

// Asks for the system's simple beep and returns at once.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

// Everything the rules reach outside the state record.
struct WorkoutPorts {
    WorkoutDisplay& display;
    Clock& clock;
    Beeper& beeper;
};

} // namespace Trelvo_counter2
