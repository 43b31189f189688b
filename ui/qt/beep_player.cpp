#include "beep_player.h"

#include <condition_variable>
#include <mutex>

namespace Trelvo_counter2 {

struct BeepPlayer::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false; // a sound asked for and not yet begun
    BeepKind kind = BeepKind::Count; // the pending sound's
    bool playing = false;
    bool stopping = false;
    Sound sound;
    Fallback fallback;
};

namespace {

void Play(const std::shared_ptr<BeepPlayer::Shared>& shared)
{
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->pending || shared->stopping; });
        if (shared->stopping)
            return;
        shared->pending = false;
        shared->playing = true;
        const BeepKind kind = shared->kind;
        lock.unlock();
        const bool played = shared->sound(kind);
        lock.lock();
        shared->playing = false;
        // Under the lock, so the owner cannot be gone meanwhile.
        if (!played && !shared->stopping && shared->fallback)
            shared->fallback();
    }
}

} // namespace

BeepPlayer::BeepPlayer(Sound sound, Fallback fallback)
    : shared_(std::make_shared<Shared>())
{
    shared_->sound = std::move(sound);
    shared_->fallback = std::move(fallback);
}

BeepPlayer::~BeepPlayer()
{
    bool stuck = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        stuck = shared_->playing;
    }
    shared_->wake.notify_one();
    if (!thread_.joinable())
        return;
    if (stuck)
        thread_.detach(); // it holds its own share of the state
    else
        thread_.join(); // idle: it ends at once
}

bool BeepPlayer::Request(BeepKind kind)
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->pending || shared_->playing || shared_->stopping)
            return false;
        shared_->pending = true;
        shared_->kind = kind;
        if (!thread_.joinable())
            thread_ = std::thread(Play, shared_); // the first beep starts it
    }
    shared_->wake.notify_one();
    return true;
}

} // namespace Trelvo_counter2
