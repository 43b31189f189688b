#include "settings/settings_in_force.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Trelvo_counter2 {

SettingsInForce::SettingsInForce(SettingsStore* store)
    : store_(store)
{
}

SettingsInForce::~SettingsInForce()
{
    // A read still hanging on a dead network folder must not hold up the
    // program's end: the future of std::async would wait for it.
    if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        std::thread([loading = std::move(loading_)]() mutable { loading.wait(); }).detach();
}

void SettingsInForce::BeginLoad()
{
    if (store_ == nullptr || loading_.valid())
        return;
    // A copy of the store: the read may outlive this object (see above).
    loading_ = std::async(std::launch::async, [store = *store_]() mutable { return store.Load(); });
}

void SettingsInForce::ApplyLoaded()
{
    if (!loading_.valid() || loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const SettingsLoad load = loading_.get();
    // What the person saved while the file was still being read stands.
    if (!savedBeforeLoaded_)
        Use(load.read.settings);
    notice_ = load.notice;
}

std::optional<std::string> SettingsInForce::TakeLoaded()
{
    ApplyLoaded();
    return std::exchange(notice_, std::nullopt);
}

FileOutcome SettingsInForce::Save(const Settings& settings)
{
    Use(settings);
    if (loading_.valid())
        savedBeforeLoaded_ = true;
    return store_ != nullptr ? store_->Save(settings) : FileOutcome {};
}

void SettingsInForce::Use(const Settings& settings)
{
    current_ = settings;
    ++generation_;
}

} // namespace Trelvo_counter2
