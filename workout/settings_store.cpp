/*
 * Moves settings between memory and their file through the file port. Load turns a failed read or
 * ignored keys into a notice ready to show. Save reads the file afresh and merges into that text,
 * so edits made since the load are kept.
 */
#include "settings_store.h"

#include "log_messages.h"

namespace Trelvo_counter2 {

SettingsStore::SettingsStore(LogFiles& files, std::string path, std::string lineEnd)
    : files_(files)
    , path_(std::move(path))
    , lineEnd_(std::move(lineEnd))
{
}

SettingsLoad SettingsStore::Load()
{
    SettingsLoad load;
    std::string text;
    load.outcome = files_.Read(path_, text);
    if (load.outcome.fault == LogFault::NotFound)
        return load;
    if (!load.outcome.Ok()) {
        load.notice = SettingsReadFailureText(path_, load.outcome);
        return load;
    }
    load.read = ParseSettings(text);
    if (!load.read.ignored.empty())
        load.notice = IgnoredSettingsText(path_, load.read.ignored);
    return load;
}

LogOutcome SettingsStore::Save(const Settings& settings)
{
    std::string old;
    const LogOutcome read = files_.Read(path_, old);
    if (read.fault == LogFault::NotFound) {
        const std::size_t separator = path_.find_last_of("/\\");
        // A bare name has no folder to make, and index 0, as in "/a.ini", means the root.
        if (separator != std::string::npos && separator > 0) {
            const LogOutcome folder = files_.MakeFolder(path_.substr(0, separator));
            if (!folder.Ok())
                return folder;
        }
    } else if (!read.Ok()) {
        // Replacing a file that could not be read would lose its comments.
        return read;
    }
    return files_.ReplaceDurably(path_, SettingsFileText(old, settings, lineEnd_), LogFiles::Readers::AsUsual);
}

} // namespace Trelvo_counter2
