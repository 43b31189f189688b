#pragma once

// The record window's view of the log: a thread that reads workouts.csv
// again whenever it changes and hands over the rows and whether it could be
// read.
#include "files/files.h"
#include "log/workout_record.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace Trelvo_counter2 {

// Reads the workout log for the record window, and again whenever the file
// changes (a stop in this program or in another), on a thread of its own: a
// large log or a hung folder never stops the window. The window takes the
// newest rows at its own pace.
class LogReader {
public:
    LogReader(FileSystem& files, std::string logFile, std::chrono::milliseconds interval);
    ~LogReader();
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    // The rows read since the last call, when the file was read again.
    std::optional<std::vector<WorkoutRecord>> TakeRows();

    // Whether the log could be read, when that changed since the last call:
    // a fault while the log is there and cannot be read (a link, a folder, no
    // rights, held by another program), none once it is read or gone.
    std::optional<FileOutcome> TakeOutcome();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace Trelvo_counter2
