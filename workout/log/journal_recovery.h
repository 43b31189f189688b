#pragma once

// The recovery at the log's first use: what an earlier run left in this
// counter's journal, and in the journals other counters left behind, goes to
// the log, once. Here the part made of file calls, run beside the window with
// the log's mutex released; LogWorker::Recover (journal_recovery.cpp) takes
// what it found.
#include "files/files.h"
#include "log/journal_slots.h"
#include "log/log_jobs.h"
#include "log/log_location.h"

#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// This counter's journal as the log knows it before the recovery reads it.
struct OwnSlot {
    int number = 0;   // 0: no slot chosen yet
    std::string file; // empty while no slot is chosen
};

// What the recovery found.
struct JournalsFound {
    std::optional<JournalSlot> chosen; // this counter's slot, when it was chosen now
    std::string file;                  // this counter's journal, when it has one
    std::string content;               // what it holds
    std::vector<LeftBehindJournal> leftBehind;
};

// Chooses this counter's slot when it has none yet, takes over the journals
// that other counters left behind, and reads its own; the outcome is the
// read's (NotFound too when no slot could be had: no journal of ours).
FileOutcome ReadJournals(FileSystem& files, const LogLocation& location, const OwnSlot& own, JournalsFound& found);

// The rows of a journal's `content` that neither `known` holds nor the
// journal twice: a crash while one journal was taken over leaves its rows in
// two. Each may be in the log already.
std::vector<PendingRow> RowsNotKnown(const std::string& content, const std::vector<PendingRow>& known);

} // namespace Trelvo_counter2
