#pragma once

// The append of the unsaved rows to the log, each row once: a row from a
// journal may be in the log already (a crash between the append and the
// journal's removal), and is then left out. Here the part made of file
// calls, run beside the window with the log's mutex released;
// LogWorker::Append (log_append.cpp) keeps what it did.
#include "counting/civil_date.h"
#include "files/files.h"
#include "log/log_jobs.h"
#include "log/log_location.h"
#include "log/log_look.h"

#include <optional>
#include <vector>

namespace Trelvo_counter2 {

// What an append did besides its outcome.
struct AppendDone {
    bool folderFailed = false;    // the folder itself could not be made
    std::optional<Looked> looked; // the look that rode on the append's read of the log
};

// Whether an append of `rows` reads the log first: one of them is from a
// journal, and may be in it already.
bool ReadsTheLog(const std::vector<PendingRow>& rows);

// Appends `rows` to the log under its lock. Rows from a journal are first
// looked for in the log, which is read for them; with `look`, the look at the
// log (LookAt, its rows of `day`) rides on that read, so a long log is read
// once.
FileOutcome AppendRows(FileSystem& files, const LogLocation& location, const std::vector<PendingRow>& rows, bool look,
    const std::optional<CivilDate>& day, AppendDone& done);

} // namespace Trelvo_counter2
