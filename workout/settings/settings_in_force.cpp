#include "settings/settings_in_force.h"

#include "settings/settings_messages.h"

#include <algorithm>
#include <utility>

namespace Trelvo_counter2 {

SettingsInForce::SettingsInForce(SettingsStore* store, BackgroundWork& work)
    : store_(store)
    , loading_(work)
    , writing_(work)
    , looking_(work)
{
}

// The file's work takes a copy of the store: a read or a write still hanging
// on a dead network folder may outlive this object, which never waits for it.
void SettingsInForce::BeginLoad()
{
    if (store_ == nullptr || loadBegun_)
        return;
    loadBegun_ = true;
    loading_.Start([store = *store_]() mutable { return store.Load(); });
}

void SettingsInForce::ApplyLoaded()
{
    const std::optional<SettingsLoad> load = loading_.Take();
    if (!load)
        return;
    known_ = load->stamp;
    notice_ = load->notice;
    // What the person saved while the file was still being read stands, and
    // what the file had wrong is no longer so.
    if (savedBeforeLoaded_)
        return;
    Use(load->read.settings);
    SetNotice(load->notice);
}

std::optional<std::string> SettingsInForce::TakeLoadedNow()
{
    ApplyLoaded();
    return std::exchange(notice_, std::nullopt);
}

void SettingsInForce::LookWhenDue(std::chrono::steady_clock::time_point now)
{
    ApplyLoaded();
    TakeWritten();
    TakeLooked();
    if (store_ == nullptr || !loadBegun_ || loading_.UnderWay() || looking_.UnderWay() || Saving())
        return;
    if (lastLook_ && now - *lastLook_ < kLookInterval)
        return;
    lastLook_ = now;
    looking_.Start([store = *store_, known = known_, saves = saves_]() mutable {
        Looked looked;
        looked.saves = saves;
        looked.outcome = store.Stamp(looked.stamp);
        // Unchanged, or not there to be read (gone, or its folder refuses
        // even the question): the settings in force stay as they are.
        if (!looked.outcome.Ok() || (known && *known == looked.stamp))
            return looked;
        looked.load = store.Load();
        return looked;
    });
}

void SettingsInForce::TakeLooked()
{
    const std::optional<Looked> looked = looking_.Take();
    if (!looked)
        return;
    if (looked->saves != saves_)
        return; // saved since it began: the next look reads the file as saved
    if (looked->outcome.fault == FileFault::NotFound)
        known_.reset(); // gone: whatever comes back in its place is read
    if (looked->load)
        TakeReread(*looked->load);
}

// Another program wrote the file: what it holds is in force, but a setting
// it holds wrongly, or a file that cannot be read, takes nothing away from
// the settings in force; the person is told once.
void SettingsInForce::TakeReread(const SettingsLoad& load)
{
    known_ = load.stamp;
    if (load.outcome.fault == FileFault::NotFound)
        return;
    if (!load.outcome.Ok()) {
        SetNotice(SettingsRereadFailureText(Path(), load.outcome));
        return;
    }
    Settings next = load.read.settings;
    for (const SettingKey key : load.read.ignored)
        SetValue(next, key, ValueText(current_, key));
    if (next != current_)
        Use(next);
    SetNotice(load.read.ignored.empty() ? std::string() : IgnoredOnRereadText(Path(), load.read.ignored));
}

void SettingsInForce::Save(const Settings& settings, const std::vector<SettingKey>& changed)
{
    Settings next = current_;
    for (const SettingKey key : changed)
        SetValue(next, key, ValueText(settings, key));
    Use(next);
    if (loading_.UnderWay())
        savedBeforeLoaded_ = true;
    saveLeft_ = false; // a window that saves is there to be told
    written_.reset();
    ++saves_;
    // Settings the file can keep are in force: what was told of it is past.
    standing_.clear();
    ++noticeGeneration_;
    if (store_ == nullptr) {
        written_ = FileOutcome {};
        return;
    }
    for (const SettingKey key : changed)
        if (std::find(toWrite_.begin(), toWrite_.end(), key) == toWrite_.end())
            toWrite_.push_back(key);
    if (writing_.UnderWay())
        queued_ = true;
    else
        StartWrite();
}

void SettingsInForce::StartWrite()
{
    writing_.Start([store = *store_, settings = current_, keys = std::exchange(toWrite_, {})]() mutable {
        return store.Save(settings, keys);
    });
}

void SettingsInForce::TakeWritten()
{
    std::optional<FileOutcome> outcome = writing_.Take();
    if (!outcome)
        return;
    if (queued_) {
        // The file is to hold the newest: what it made of the older goes untold.
        queued_ = false;
        StartWrite();
        return;
    }
    written_ = outcome;
}

std::optional<FileOutcome> SettingsInForce::TakeSaved()
{
    TakeWritten();
    return std::exchange(written_, std::nullopt);
}

void SettingsInForce::LeaveSave()
{
    saveLeft_ = true;
}

std::optional<std::string> SettingsInForce::TakeUntoldSaveNow()
{
    TakeWritten();
    if (!saveLeft_ || !written_)
        return std::nullopt;
    saveLeft_ = false;
    const FileOutcome outcome = *std::exchange(written_, std::nullopt);
    if (outcome.Ok())
        return std::nullopt;
    const std::string failure = SettingsSaveFailureText(Path(), outcome);
    SetNotice(failure);
    return failure;
}

void SettingsInForce::SetNotice(const std::string& notice)
{
    if (notice == standing_)
        return;
    standing_ = notice;
    ++noticeGeneration_;
}

void SettingsInForce::Use(const Settings& settings)
{
    current_ = settings;
    ++generation_;
}

} // namespace Trelvo_counter2
