/*
 * Reads the settings file into settings and merges saved ones back into it. Each call goes to the
 * disk afresh, since no text or stamp is kept between calls. A save therefore starts from the text
 * as it stands, not from what an earlier load saw.
 */
#include "settings/settings_store.h"

#include "settings/settings_messages.h"

#include <algorithm>

namespace Trelvo_counter2 {

std::string SystemSettingsFile()
{
    const ProgramFolders folders = SystemProgramFolders();
    return folders.config + folders.separator + kSettingsFileName;
}

SettingsStore::SettingsStore(FileSystem& files, std::string path, std::string lineEnd)
    : files_(files)
    , path_(std::move(path))
    , lineEnd_(std::move(lineEnd))
{
}

SettingsLoad SettingsStore::Load()
{
    SettingsLoad load;
    // Asked before the read: a write landing between the two leaves the older stamp here, so a
    // later look sees a difference and reads again.
    if (FileStamp stamp; files_.StampOf(path_, stamp).Ok())
        load.stamp = stamp;
    std::string text;
    load.outcome = files_.Read(path_, text);
    if (load.outcome.fault == FileFault::NotFound)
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

FileOutcome SettingsStore::Stamp(FileStamp& stamp)
{
    return files_.StampOf(path_, stamp);
}

FileOutcome SettingsStore::Save(const Settings& settings, const std::vector<SettingKey>& changed)
{
    std::string old;
    const FileOutcome read = files_.Read(path_, old);
    if (read.fault == FileFault::NotFound) {
        const std::size_t separator = path_.find_last_of("/\\");
        // A bare file name has no folder to make, and "/settings.ini" (separator 0) would give an
        // empty one.
        if (separator != std::string::npos && separator > 0) {
            const FileOutcome folder = files_.MakeFolder(path_.substr(0, separator));
            if (!folder.Ok())
                return folder;
        }
    } else if (!read.Ok()) {
        // Going on with `old` empty would replace a file that is there with a new one, losing its
        // lines.
        return read;
    }
    std::vector<SettingKey> written = changed;
    // A key both changed and unusable is listed once.
    for (const SettingKey unusable : ParseSettings(old).ignored)
        if (std::find(written.begin(), written.end(), unusable) == written.end())
            written.push_back(unusable);
    return files_.ReplaceDurably(
        path_, SettingsFileText(old, settings, lineEnd_, written), FileSystem::Readers::AsUsual);
}

} // namespace Trelvo_counter2
