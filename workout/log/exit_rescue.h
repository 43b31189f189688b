#pragma once

// The rows still unsaved at exit that the journal does not hold: a new file
// of their own beside the log, or in the temporary folder when that fails,
// never one that is there already. Written beside the window, waited for at
// most the exit's patience.
#include "background/background_work.h"
#include "files/files.h"
#include "log/log_location.h"
#include "log/workout_record.h"

#include <chrono>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// Writes `rows` to a rescue file ("workouts-unsaved-20261214-072427.csv",
// named after the first row's start) through `work`, beside the log first, then
// in the temporary folder, waiting at most `patience` for each; the file
// written, or empty when none could be written in time. A folder that does
// not answer is left to its job, which ends when the call comes back (or with
// the process).
std::string RescueRows(BackgroundWork& work, FileSystem& files, const LogLocation& location,
    const std::vector<WorkoutRecord>& rows, std::chrono::milliseconds patience);

} // namespace Trelvo_counter2
