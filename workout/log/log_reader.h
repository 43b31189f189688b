#pragma once

// The record window's view of the log: workouts.csv read beside the window,
// and again whenever it changes, handing over the rows and whether it could
// be read.
#include "background/background_work.h"
#include "background/errand.h"
#include "files/files.h"
#include "log/workout_record.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

// Reads the workout log for the record window, and again whenever the file
// changes (a stop in this program or in another), beside the window: a
// large log or a hung folder never stops the window. Its owner's timer
// brings the looks (LookWhenDue) and takes the newest rows at its own pace;
// one look at a time, so a look that hangs holds up only the next.
class LogReader {
public:
    // The first look starts at once.
    LogReader(FileSystem& files, std::string logFile, std::chrono::milliseconds interval,
        BackgroundWork& work = SystemBackgroundWork());
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    // The owner's timer: the next look starts once the last has ended
    // `interval` ago.
    void LookWhenDue();

    // The rows read since the last call, when the file was read again.
    std::optional<std::vector<WorkoutRecord>> TakeRows();

    // Whether the log could be read, when that changed since the last call:
    // a fault while the log is there and cannot be read (a link, a folder, no
    // rights, held by another program), none once it is read or gone.
    std::optional<FileOutcome> TakeOutcome();

    // What one look found: rows when it read the file again (or found it
    // gone), and the outcome of a look that read or failed.
    struct Look {
        std::uint64_t size = 0;
        std::optional<std::vector<WorkoutRecord>> rows;
        std::optional<FileOutcome> outcome;
    };

private:
    void StartLook();
    void TakeLook();

    FileSystem& files_;
    const std::string logFile_;
    const std::chrono::milliseconds interval_;
    Errand<Look> look_;
    std::chrono::steady_clock::time_point lastEnded_;
    std::optional<std::uint64_t> lastSize_; // the size of the file the rows were read from
    FileFault lastFault_ = FileFault::None;
    std::optional<std::vector<WorkoutRecord>> rows_;
    std::optional<FileOutcome> outcome_;
};

} // namespace Trelvo_counter2
