#pragma once

#include "log/log_event.h"
#include "log/workout_record.h"

#include <optional>
#include <string>
#include <vector>

// The workout log as the counter's window shows and speaks it: the notice
// under the controls while the log cannot save, and what a screen reader is
// told when a stop's row is saved or not, when a fault begins and when the
// log works again. Plain logic over the log's events (workout_log.h); the
// window only puts the results on its controls.
namespace Trelvo_counter2 {

class LogStatus {
public:
    static inline const std::string kSavedAnnouncement = "記録を保存しました";

    // A workout with counts was stopped and its row handed to the log: the
    // stop is announced with `announcement` once the row is on disk, or once
    // saving it failed. What an earlier stop still waiting had to say comes
    // back, to be said now.
    std::optional<std::string> AwaitStop(const WorkoutRecord& row, std::string announcement);

    // Takes the log's events since the last look. `journal` is the journal's
    // path, `unsavedRows` what the log holds unsaved now. The announcement,
    // empty when there is nothing to say: one for all the events.
    std::string Take(const std::vector<LogEvent>& events, const std::string& journal, std::size_t unsavedRows);

    // The notice shown while the log, or else the journal, cannot save;
    // empty while everything saves.
    const std::string& Notice() const { return logFault_.empty() ? journalFault_ : logFault_; }

private:
    std::optional<WorkoutRecord> stopAwaitingLog_;
    std::string stopAnnouncement_;
    std::string logFault_, journalFault_;
};

} // namespace Trelvo_counter2
