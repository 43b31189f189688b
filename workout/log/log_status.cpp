#include "log/log_status.h"

#include "log/log_messages.h"

namespace Trelvo_counter2 {

std::optional<std::string> LogStatus::AwaitStop(const WorkoutRecord& row, std::string announcement)
{
    std::optional<std::string> earlier;
    if (stopAwaitingLog_)
        earlier = stopAnnouncement_;
    stopAwaitingLog_ = row;
    stopAnnouncement_ = std::move(announcement);
    return earlier;
}

std::string LogStatus::Take(const std::vector<LogEvent>& events, const std::string& journal, std::size_t unsavedRows)
{
    if (events.empty())
        return {};
    const std::string noticeBefore = Notice();
    enum class Stop { Waiting, Saved, NotSaved } stop = Stop::Waiting;
    for (const LogEvent& event : events) {
        if (event.kind == LogEvent::Kind::Read)
            continue; // what the log holds, for the daily goal: nothing to tell of saving
        const bool ofJournal = event.file == journal;
        if (event.kind == LogEvent::Kind::Saved) {
            if (ofJournal)
                journalFault_.clear();
            else if (unsavedRows == 0)
                logFault_.clear();
            for (const WorkoutRecord& row : event.rows)
                if (stopAwaitingLog_ && SameWorkout(row, *stopAwaitingLog_))
                    stop = Stop::Saved;
        } else {
            (ofJournal ? journalFault_ : logFault_) = LogFailureText(event, journal);
            // A stop waits for the log, or for a write that does not answer;
            // once its row is in the log, a later fault does not unsay that.
            if (stopAwaitingLog_ && stop != Stop::Saved
                && (!ofJournal || event.outcome.fault == FileFault::NotResponding))
                stop = Stop::NotSaved;
        }
    }

    const std::string& notice = Notice();
    std::string announcement;
    if (stop != Stop::Waiting) {
        announcement = stopAnnouncement_;
        stopAwaitingLog_.reset();
    }
    if (stop == Stop::NotSaved)
        announcement += "。" + notice;
    else if (notice != noticeBefore)
        announcement += (announcement.empty() ? "" : "。") + (notice.empty() ? kSavedAnnouncement : notice);
    return announcement;
}

} // namespace Trelvo_counter2
