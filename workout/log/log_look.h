#pragma once

// The look at the log once it begins: its rows of the day asked for, told
// once so that the window learns today's total without reading the file
// itself, and a log with the header of 8 fields given the current one. Here
// the part made of file calls, run beside the window with the log's mutex
// released; LogWorker::Look and TakeLook (log_look.cpp) keep what it found.
#include "counting/civil_date.h"
#include "files/files.h"
#include "log/log_location.h"
#include "log/workout_record.h"

#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// What a look at the log found.
struct Looked {
    bool upgraded = false;           // the header is the current one now, or not ours to change
    std::vector<WorkoutRecord> rows; // of the day asked for
};

// The look at the log over its `content`, just read: its rows of `day`, and
// when its header is the one of 8 fields, the log written again whole with
// the current header. Appends are the log's own work too, done one after
// another with this, so no row of this program lands between the read and
// the replacement. What fails is not told: the log itself is fine, and the
// next stop tries again.
// The log's lock is taken for the replacement, as for every rewrite: a
// delete in the record window, here or in another process, never runs
// beneath it.
Looked LookAt(FileSystem& files, const LogLocation& location, const std::string& content,
    const std::optional<CivilDate>& day);
// The same, by a caller that holds the log's lock already (an append whose
// read the look rides on): a second take of it would wait for the first.
Looked LookAtHoldingTheLock(FileSystem& files, const LogLocation& location, const std::string& content,
    const std::optional<CivilDate>& day);

} // namespace Trelvo_counter2
