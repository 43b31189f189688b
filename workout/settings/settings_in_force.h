#pragma once

// The settings this run uses: the defaults until the file has been read,
// beside the window so that a hung or odd file never holds up a window,
// then the file's, then whatever the person saves, in force at once while
// the file is written beside the window. The windows share one and look at
// its generation to learn of a change.
#include "background/background_work.h"
#include "background/errand.h"
#include "settings/settings_store.h"

#include <optional>
#include <string>

namespace Trelvo_counter2 {

class SettingsInForce {
public:
    // Over `store`; none: the defaults alone, nothing read or written (tests,
    // a window on its own). The file is read and written as work handed to
    // `work`.
    explicit SettingsInForce(SettingsStore* store = nullptr, BackgroundWork& work = SystemBackgroundWork());
    SettingsInForce(const SettingsInForce&) = delete;
    SettingsInForce& operator=(const SettingsInForce&) = delete;

    // Starts reading the file; called once, as the program starts.
    void BeginLoad();

    // Once the file has been read: what the person is to be told of it (""
    // when all is well), given once. Nothing before then, and nothing after
    // the first time. Never waits.
    std::optional<std::string> TakeLoaded()
    {
        if (!loading_.UnderWay() && !notice_)
            return std::nullopt; // told already, or nothing read: what every later tick finds
        return TakeLoadedNow();
    }
    // Once the file has been read, its settings are in force (unless the
    // person saved before), as TakeLoaded puts them; what there is to tell
    // waits for TakeLoaded. For a window that shows the settings but does
    // not tell of the file (the settings window). Never waits.
    void ApplyLoaded();

    const Settings& Current() const { return current_; }
    // Goes up at every change of Current(): windows compare it with theirs.
    int Generation() const { return generation_; }

    // What the person saved is in force at once, for this session even when
    // the file cannot take it; the file is written beside the window. A save
    // made while the file is still being written is written after it (the
    // newest settings alone), and its outcome is the one told.
    void Save(const Settings& settings);
    // A save's file is still being written, or waits to be.
    bool Saving() const { return writing_.UnderWay() || queued_.has_value(); }
    // For the window that saved: whether the file took the settings, once
    // it has been written; given once. Never waits.
    std::optional<FileOutcome> TakeSaved();
    // The window that saved has gone before taking the outcome: should the
    // file not take the settings, TakeUntoldSave tells it instead.
    void LeaveSave();
    // What the person is to be told of a save that failed after the window
    // that saved had gone (the counter tells it, or a record window alone),
    // given once. Never waits.
    std::optional<std::string> TakeUntoldSave()
    {
        if (!saveLeft_)
            return std::nullopt; // the window that saved takes it, at every tick of its own
        return TakeUntoldSaveNow();
    }

    // The file's path, for messages; empty without a store.
    std::string Path() const { return store_ ? store_->Path() : std::string(); }
    bool CanSave() const { return store_ != nullptr; }

    // Sets the settings without the file (tests).
    void Use(const Settings& settings);

private:
    std::optional<std::string> TakeLoadedNow();
    std::optional<std::string> TakeUntoldSaveNow();
    void StartWrite(const Settings& settings);
    void TakeWritten();

    SettingsStore* store_;
    Errand<SettingsLoad> loading_;
    bool loadBegun_ = false;
    bool savedBeforeLoaded_ = false;
    std::optional<std::string> notice_; // read, not yet told
    Errand<FileOutcome> writing_;
    std::optional<Settings> queued_;     // saved while the file was being written
    std::optional<FileOutcome> written_; // the file written, not yet told
    bool saveLeft_ = false;              // the window that saved has gone
    Settings current_;
    int generation_ = 0;
};

} // namespace Trelvo_counter2
