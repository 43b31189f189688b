#pragma once

#include "files/files.h"
#include "log/workout_record.h"

#include <string>
#include <vector>

namespace Trelvo_counter2 {

// What became of the log's work, for the window to tell the person.
struct LogEvent {
    enum class Kind {
        Saved,  // rows are on disk in the log
        Failed, // a write failed, or did not come back in time; the rows stay unsaved
        Read,   // the log was read once it began: its rows of the day asked for (Begin)
    };
    Kind kind = Kind::Saved;
    std::vector<WorkoutRecord> rows; // Saved: the rows that landed in the log; Read: the rows of that day
    std::string file;                // the file concerned: the log, or the journal once it works again
    bool folder = false;             // Failed: the folder itself could not be made or used
    FileOutcome outcome;              // Failed: why
};

} // namespace Trelvo_counter2
