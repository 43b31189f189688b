#pragma once

// Deleting a workout from the log and putting it back, as the record window
// asks, off the window's thread: each rewrite takes the log's lock file
// (log_files.h), so that a counter appending at the same moment, in this
// process or another, never loses its row; reads the log afresh under it;
// keeps the deleted row in workouts-deleted.csv before the log is replaced;
// and replaces the log whole (a new file, synced, renamed over it).
#include "log_edit.h"
#include "log_files.h"
#include "workout_record.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Trelvo_counter2 {

struct LogEditResult {
    enum class Kind { Deleted, Restored };
    Kind kind = Kind::Deleted;
    WorkoutRecord row;
    LogOutcome outcome;   // None: done; NotFound: the row was not in the log (any more)
    std::string file;     // the file concerned by a fault
};

class LogEditor {
public:
    LogEditor(LogFiles& files, LogLocation location);
    ~LogEditor();
    LogEditor(const LogEditor&) = delete;
    LogEditor& operator=(const LogEditor&) = delete;

    // Starts deleting `row` (every field the same) from the log; false while
    // another change is under way.
    bool Delete(const WorkoutRecord& row);
    // Starts putting the last deleted row back in its place; false when
    // there is none, or while another change is under way.
    bool Restore();
    bool CanRestore() const;
    bool Busy() const;

    // The change that has finished since the last call, if any. Never waits.
    std::optional<LogEditResult> TakeResult();

    // Waits until no change is under way (tests); with a patience, at most
    // that long, and whether none is.
    void Settle() const;
    bool Settle(std::chrono::milliseconds patience) const;

    // How long a rewrite waits for the lock held by another writer.
    static constexpr std::chrono::milliseconds kLockPatience { 5000 };

    struct Shared;

private:
    template <typename Change>
    void Start(Change change);

    std::shared_ptr<Shared> shared_;
    // The last change's thread. Joined, not detached, once its change is
    // done: with MinGW's POSIX threads a detached thread that ends while the
    // next one starts can take that one with it, which then never runs
    // (seen under Wine), and the record would wait for its change forever.
    std::thread change_;
};

} // namespace Trelvo_counter2
