#pragma once

// The settings file on disk: read at the start and whenever its stamp
// shows that another program (or another of ours) wrote it, written only
// when the person saves. Reached through the files port (files/files.h), so the
// same refusals hold: a link, a FIFO or a folder in the file's place is
// never read or written through, and a save replaces the file whole.
#include "files/files.h"
#include "settings/settings.h"

#include <optional>
#include <string>
#include <vector>

namespace Trelvo_counter2 {

inline constexpr const char* kSettingsFileName = "settings.ini";

// $XDG_CONFIG_HOME/trelvo-counter/settings.ini (~/.config/…) on Linux,
// %APPDATA%\Trelvo Counter\settings.ini on Windows.
std::string SystemSettingsFile();

struct SettingsLoad {
    SettingsRead read;   // the defaults when there is no file or it cannot be read
    FileOutcome outcome;  // NotFound is no fault: no file means the defaults
    // What the person is told once: a file that could not be read, or keys
    // that were ignored; empty when all is well.
    std::string notice;
    // The file's stamp as it was before it was read: none when it was not
    // there or could not be asked.
    std::optional<FileStamp> stamp;
};

class SettingsStore {
public:
    // `lineEnd` separates the lines of a file the program makes anew.
    SettingsStore(FileSystem& files, std::string path, std::string lineEnd);

    // Blocks on the file (a network folder may hang it): call it off the
    // window's thread.
    SettingsLoad Load();

    // Writes the `changed` keys of `settings` into the file as it is on
    // disk now, keeping its comments, unknown keys and every other key as
    // another program may just have written it: a new file beside it,
    // synced, renamed over it. A key whose value in the file cannot be used
    // is written too, with its value in `settings`, so that a save leaves a
    // file that reads whole. Anything but a regular file in its place is
    // refused, and the file is left as it was on every failure.
    FileOutcome Save(const Settings& settings, const std::vector<SettingKey>& changed);

    // The file's stamp, cheap to ask (a hung folder may still hang it: off
    // the window's thread too).
    FileOutcome Stamp(FileStamp& stamp);

    const std::string& Path() const { return path_; }

private:
    FileSystem& files_;
    std::string path_;
    std::string lineEnd_;
};

} // namespace Trelvo_counter2
