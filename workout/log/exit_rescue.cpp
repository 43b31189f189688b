#include "log/exit_rescue.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace Trelvo_counter2 {

namespace {

// "workouts-unsaved-20261214-072427.csv": named after the first row's start;
// a later attempt (from 0) adds "-2", "-3".
std::string RescueName(const WorkoutRecord& first, int attempt)
{
    std::string stamp = LogRow(first).substr(0, 19); // "2026-12-14,07:24:27"
    std::string name = "workouts-unsaved-";
    for (char c : stamp)
        if (c >= '0' && c <= '9')
            name += c;
        else if (c == ',')
            name += '-';
    if (attempt > 0) {
        name += '-';
        name += std::to_string(attempt + 1);
    }
    return name + ".csv";
}

struct Rescue {
    FileOutcome outcome { FileFault::NotResponding, 0 };
    std::string path; // the file written
};

// Writes `content` to a new file in `folder` under the first free name of
// `paths`.
Rescue WriteRescue(FileSystem& files, const std::string& folder, const std::vector<std::string>& paths,
    const std::string& content)
{
    Rescue rescue;
    rescue.outcome = files.MakeFolder(folder);
    if (!rescue.outcome.Ok())
        return rescue;
    for (const std::string& path : paths) {
        rescue.outcome = files.CreateNew(path, content);
        if (rescue.outcome.Ok()) {
            rescue.path = path;
            break;
        }
    }
    return rescue;
}

// What the exit waits for, shared with the job that writes: the job may
// outlive the wait, and the exit itself.
struct RescueWait {
    std::mutex mutex;
    std::condition_variable written;
    std::optional<Rescue> rescue;
};

// WriteRescue through `work`, waiting at most `patience`.
Rescue RescueWithin(BackgroundWork& work, std::chrono::milliseconds patience, FileSystem& files,
    const std::string& folder, const std::vector<std::string>& paths, const std::string& content)
{
    const auto wait = std::make_shared<RescueWait>();
    work.Schedule([wait, &files, folder, paths, content] {
        Rescue rescue = WriteRescue(files, folder, paths, content);
        std::lock_guard lock(wait->mutex);
        wait->rescue = std::move(rescue);
        wait->written.notify_all();
    });
    std::unique_lock lock(wait->mutex);
    if (!wait->written.wait_for(lock, patience, [&] { return wait->rescue.has_value(); }))
        return {};
    return *wait->rescue;
}

} // namespace

std::string RescueRows(BackgroundWork& work, FileSystem& files, const LogLocation& location,
    const std::vector<WorkoutRecord>& rows, std::chrono::milliseconds patience)
{
    const std::string content = LogFileText(rows);
    std::vector<std::string> besideLog, inTemp;
    for (int attempt = 0; attempt < 3; ++attempt) {
        besideLog.push_back(location.InFolder(RescueName(rows.front(), attempt)));
        inTemp.push_back(location.InTemp(RescueName(rows.front(), attempt)));
    }
    Rescue rescue = RescueWithin(work, patience, files, location.folder, besideLog, content);
    if (!rescue.outcome.Ok())
        rescue = RescueWithin(work, patience, files, location.tempFolder, inTemp, content);
    return rescue.path;
}

} // namespace Trelvo_counter2
