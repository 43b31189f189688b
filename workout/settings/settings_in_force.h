#pragma once

// The settings this run uses: the defaults until the file has been read,
// beside the window so that a hung or odd file never holds up a window,
// then the file's, then whatever the person saves, in force at once while
// the file is written beside the window, and whatever another program (the
// record window on its own) writes into the file, seen at the next look.
// The windows of a program share one and look at its generation to learn
// of a change.
#include "background/background_work.h"
#include "background/errand.h"
#include "settings/settings_store.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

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

    // How often the file is looked at for a change by another program.
    static constexpr std::chrono::milliseconds kLookInterval { 1000 };
    // Called at every tick of a window that shows the settings: once the
    // file has been read, and while no save is being written, its stamp is
    // asked beside the window every kLookInterval, and the file read only
    // when the stamp has changed. What it holds then is in force (a key it
    // holds an unusable value for keeps the value in force, and that is
    // told, as a file that cannot be read is, once); a look that hangs (a
    // dead network folder) holds up nothing, and the next waits for it.
    // Also takes a save's outcome once its file has been written. Never
    // waits.
    void LookWhenDue(std::chrono::steady_clock::time_point now);

    // What the notice line says of the settings now: what the file's
    // reading found, gone once a save or another program's puts settings
    // the file can keep in force; a save that failed after its window had
    // gone (TakeUntoldSave). "" when all is well.
    const std::string& Notice() const { return standing_; }
    // Goes up at every change of Notice(), and at every save.
    int NoticeGeneration() const { return noticeGeneration_; }

    const Settings& Current() const { return current_; }
    // Goes up at every change of Current(): windows compare it with theirs.
    int Generation() const { return generation_; }

    // The `changed` settings of `settings`, as the person saved them in
    // one window, are in force at once, for this session even when the file
    // cannot take them; the others stay as they are in force. Only the
    // changed ones are written, beside the window, into the file as it is
    // then, so that a setting another program saved in the meantime stays.
    // A save made while the file is still being written is written after it
    // (the newest values, of every key either changed), and its outcome is
    // the one told.
    void Save(const Settings& settings, const std::vector<SettingKey>& changed);
    // A save's file is still being written, or waits to be.
    bool Saving() const { return writing_.UnderWay() || queued_; }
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
    // What a look beside the window found: the stamp, and the file read
    // when it had changed.
    struct Looked {
        FileOutcome outcome;
        FileStamp stamp;
        std::optional<SettingsLoad> load;
        int saves = 0; // the saves made when it started
    };

    std::optional<std::string> TakeLoadedNow();
    std::optional<std::string> TakeUntoldSaveNow();
    void StartWrite();
    void TakeWritten();
    void TakeLooked();
    void TakeReread(const SettingsLoad& load);
    void SetNotice(const std::string& notice);

    SettingsStore* store_;
    Errand<SettingsLoad> loading_;
    bool loadBegun_ = false;
    bool savedBeforeLoaded_ = false;
    std::optional<std::string> notice_; // read, not yet told
    Errand<FileOutcome> writing_;
    bool queued_ = false;                // saved while the file was being written
    std::vector<SettingKey> toWrite_;    // the keys changed since the last write began
    Errand<Looked> looking_;
    std::optional<std::chrono::steady_clock::time_point> lastLook_;
    std::optional<FileStamp> known_; // the file's stamp when it was last read
    int saves_ = 0;
    std::string standing_;
    int noticeGeneration_ = 0;
    std::optional<FileOutcome> written_; // the file written, not yet told
    bool saveLeft_ = false;              // the window that saved has gone
    Settings current_;
    int generation_ = 0;
};

} // namespace Trelvo_counter2
