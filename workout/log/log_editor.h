#pragma once

// Deleting a workout from the log and putting it back, as the record window
// asks, beside the window (background/background_work.h): each rewrite takes the log's lock file
// (log/log_location.h), so that a counter appending at the same moment, in this
// process or another, never loses its row; reads the log afresh under it;
// keeps the deleted row in workouts-deleted.csv before the log is replaced;
// and replaces the log whole (a new file, synced, renamed over it).
#include "background/background_work.h"
#include "log/log_edit.h"
#include "log/log_location.h"
#include "files/files.h"
#include "log/workout_record.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Trelvo_counter2 {

struct LogEditResult {
    enum class Kind { Deleted, Restored };
    Kind kind = Kind::Deleted;
    WorkoutRecord row;
    FileOutcome outcome;   // None: done; NotFound: the row was not in the log (any more)
    std::string file;     // the file concerned by a fault
};

class LogEditor {
public:
    LogEditor(FileSystem& files, LogLocation location, BackgroundWork& work = SystemBackgroundWork());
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

    // Waits at most `patience` until no change is under way (tests); false
    // when one still is.
    bool Settle(std::chrono::milliseconds patience) const;

    // How long a rewrite waits for the lock held by another writer.
    static constexpr std::chrono::milliseconds kLockPatience { 5000 };

    struct Shared;

private:
    BackgroundWork& work_;
    std::shared_ptr<Shared> shared_;
};

} // namespace Trelvo_counter2
