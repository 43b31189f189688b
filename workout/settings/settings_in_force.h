#pragma once

// The settings this run uses: the defaults until the file has been read, on
// a thread of its own so that a hung or odd file never holds up a window,
// then the file's, then whatever the person saves. The windows share one
// and look at its generation to learn of a change.
#include "settings/settings_store.h"

#include <future>
#include <optional>
#include <string>

namespace Trelvo_counter2 {

class SettingsInForce {
public:
    // Over `store`; none: the defaults alone, nothing read or written (tests,
    // a window on its own).
    explicit SettingsInForce(SettingsStore* store = nullptr);
    ~SettingsInForce();
    SettingsInForce(const SettingsInForce&) = delete;
    SettingsInForce& operator=(const SettingsInForce&) = delete;

    // Starts reading the file; called once, as the program starts.
    void BeginLoad();

    // Once the file has been read: what the person is to be told of it (""
    // when all is well), given once. Nothing before then, and nothing after
    // the first time. Never waits.
    std::optional<std::string> TakeLoaded();
    // Once the file has been read, its settings are in force (unless the
    // person saved before), as TakeLoaded puts them; what there is to tell
    // waits for TakeLoaded. For a window that shows the settings but does
    // not tell of the file (the settings window). Never waits.
    void ApplyLoaded();

    const Settings& Current() const { return current_; }
    // Goes up at every change of Current(): windows compare it with theirs.
    int Generation() const { return generation_; }

    // What the person saved is in force at once, for this session even when
    // the file cannot take it; the outcome says whether it could.
    FileOutcome Save(const Settings& settings);

    // The file's path, for messages; empty without a store.
    std::string Path() const { return store_ ? store_->Path() : std::string(); }
    bool CanSave() const { return store_ != nullptr; }

    // Sets the settings without the file (tests).
    void Use(const Settings& settings);

private:
    SettingsStore* store_;
    std::future<SettingsLoad> loading_;
    bool savedBeforeLoaded_ = false;
    std::optional<std::string> notice_; // read, not yet told
    Settings current_;
    int generation_ = 0;
};

} // namespace Trelvo_counter2
