#include "settings/settings_in_force.h"

#include "settings/settings_messages.h"

#include <utility>

namespace Trelvo_counter2 {

SettingsInForce::SettingsInForce(SettingsStore* store, BackgroundWork& work)
    : store_(store)
    , loading_(work)
    , writing_(work)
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
    // What the person saved while the file was still being read stands.
    if (!savedBeforeLoaded_)
        Use(load->read.settings);
    notice_ = load->notice;
}

std::optional<std::string> SettingsInForce::TakeLoadedNow()
{
    ApplyLoaded();
    return std::exchange(notice_, std::nullopt);
}

void SettingsInForce::Save(const Settings& settings)
{
    Use(settings);
    if (loading_.UnderWay())
        savedBeforeLoaded_ = true;
    saveLeft_ = false; // a window that saves is there to be told
    written_.reset();
    if (store_ == nullptr) {
        written_ = FileOutcome {};
        return;
    }
    if (writing_.UnderWay())
        queued_ = settings;
    else
        StartWrite(settings);
}

void SettingsInForce::StartWrite(const Settings& settings)
{
    writing_.Start([store = *store_, settings]() mutable { return store.Save(settings); });
}

void SettingsInForce::TakeWritten()
{
    std::optional<FileOutcome> outcome = writing_.Take();
    if (!outcome)
        return;
    if (queued_) {
        // The file is to hold the newest: what it made of the older goes untold.
        StartWrite(*std::exchange(queued_, std::nullopt));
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
    return SettingsSaveFailureText(Path(), outcome);
}

void SettingsInForce::Use(const Settings& settings)
{
    current_ = settings;
    ++generation_;
}

} // namespace Trelvo_counter2
