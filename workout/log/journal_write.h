#pragma once

// The journal written again after every count and every append: the rows
// the log has not taken yet and the running workout, replaced as a whole, so
// that a crash loses at most the repetition in flight. Here the part made of
// file calls, run beside the window with the log's mutex released;
// LogWorker::WriteJournal (journal_write.cpp) keeps what it did.
#include "files/files.h"
#include "log/journal_slots.h"
#include "log/log_location.h"
#include "log/workout_record.h"

#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// What a journal write did besides its outcome.
struct JournalWritten {
    std::optional<JournalSlot> chosen; // this counter's slot, when it was chosen now
    std::string file;                  // the journal written, or to be
    bool folderFailed = false;         // the folder itself could not be made
};

// Writes `rows` to this counter's journal (`written.file`), choosing its slot
// first when `choose`; with no row, the journal goes. Before the first slot
// is chosen nothing is written for no row: no journal was ever ours.
FileOutcome WriteJournalFile(FileSystem& files, const LogLocation& location, const std::vector<WorkoutRecord>& rows,
    bool choose, JournalWritten& written);

} // namespace Trelvo_counter2
