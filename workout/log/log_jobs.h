#pragma once

// What the log's work beside the window is asked to do, and the rows it
// carries until the log takes them. Which job comes next is decided in one
// place: LogWorker::NextJob (log_drain.cpp).
#include "log/workout_record.h"

#include <chrono>

namespace Trelvo_counter2 {

enum class Job : unsigned {
    Recover = 1, // read the journal an earlier run left, and take its rows
    Look = 2,    // read the log: tell the rows of the day asked for, and give an old log the current header
    Append = 4,  // append the unsaved rows to the log
    Journal = 8, // write the journal again: the unsaved rows and the running workout
};

// The jobs asked for and not done yet: each at most once, however often it
// was asked for.
class Jobs {
public:
    explicit Jobs(Job first) { Add(first); }
    bool Has(Job job) const { return (bits_ & static_cast<unsigned>(job)) != 0; }
    void Add(Job job) { bits_ |= static_cast<unsigned>(job); }
    void Drop(Job job) { bits_ &= ~static_cast<unsigned>(job); }

private:
    unsigned bits_ = 0;
};

// A row ended by 停止, or recovered, that is not in the log yet.
struct PendingRow {
    WorkoutRecord record;
    bool checkLogFirst = false; // from the journal: it may be in the log already
};

// How long the log's work waits for another writer's lock on the log (the
// record's delete, a counter of another session sharing the folder): one
// rewrite of a long log, with room to spare.
inline constexpr std::chrono::milliseconds kLogLockPatience { 1500 };

} // namespace Trelvo_counter2
