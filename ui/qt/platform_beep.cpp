#include "platform_beep.h"

#include "beep_player.h"

#include <QApplication>
#include <QMetaObject>

#if defined(TRELVO_HAVE_CANBERRA)
#include <canberra.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace Trelvo_counter2 {

namespace {

#if defined(TRELVO_HAVE_CANBERRA)

// ALSA reports every failure to open a device on standard error, several
// lines per attempt; with no sound device that would be at every count. The
// program says so once instead.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) { }

void SilenceAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(QuietAlsaError);
}

// The sound theme's "bell" through libcanberra, opened by name at the first
// beep so that neither the library nor its backends are loaded at start-up.
// Used only on the player's thread.
class CanberraBell {
public:
    bool Play(BeepKind kind)
    {
        if (!Load())
            return false;
        if (!context_ && create_(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return Failed(CA_ERROR_NOTAVAILABLE);
        }
        const bool goal = kind == BeepKind::GoalReached;
        const int result = play_(context_, 0, CA_PROP_EVENT_ID, CanberraEventId(kind), CA_PROP_EVENT_DESCRIPTION,
            goal ? "Daily goal reached" : "Repetition counted", CA_PROP_APPLICATION_NAME, "Trelvo counter",
            CA_PROP_APPLICATION_ID, "trelvo-counter", nullptr);
        if (result == CA_SUCCESS)
            return true;
        // A context that failed once (a server gone away) is made anew next time.
        destroy_(context_);
        context_ = nullptr;
        return Failed(result);
    }

private:
    bool Load()
    {
        if (loaded_)
            return library_ != nullptr;
        loaded_ = true;
        SilenceAlsa();
        library_ = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library_) {
            create_ = reinterpret_cast<decltype(create_)>(dlsym(library_, "ca_context_create"));
            play_ = reinterpret_cast<decltype(play_)>(dlsym(library_, "ca_context_play"));
            destroy_ = reinterpret_cast<decltype(destroy_)>(dlsym(library_, "ca_context_destroy"));
            describe_ = reinterpret_cast<decltype(describe_)>(dlsym(library_, "ca_strerror"));
        }
        if (!library_ || !create_ || !play_ || !destroy_ || !describe_) {
            library_ = nullptr;
            std::fprintf(stderr, "trelvo-counter: libcanberra (package libcanberra0) is missing; "
                                 "the count beep is the X bell\n");
            return false;
        }
        return true;
    }

    bool Failed(int result)
    {
        if (!reported_) {
            reported_ = true;
            std::fprintf(stderr, "trelvo-counter: the count sound cannot be played (%s); "
                                 "the count beep is the X bell until it can\n", describe_(result));
        }
        return false;
    }

    bool loaded_ = false, reported_ = false;
    void* library_ = nullptr;
    ca_context* context_ = nullptr;
    int (*create_)(ca_context**) = nullptr;
    int (*play_)(ca_context*, uint32_t, ...) = nullptr;
    int (*destroy_)(ca_context*) = nullptr;
    const char* (*describe_)(int) = nullptr;
};

#endif

} // namespace

const char* CanberraEventId(BeepKind kind)
{
    // Both are in the freedesktop sound theme (sound-theme-freedesktop):
    // a short bell, and a chime that says something is done.
    return kind == BeepKind::GoalReached ? "complete" : "bell";
}

PlatformBeeper::PlatformBeeper()
{
#if defined(TRELVO_HAVE_CANBERRA)
    auto bell = std::make_shared<CanberraBell>();
    player_ = std::make_unique<BeepPlayer>([bell](BeepKind kind) { return bell->Play(kind); },
        [] {
            // The X bell belongs to the window's thread.
            QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
        });
#endif
}

PlatformBeeper::~PlatformBeeper() = default;

void PlatformBeeper::Beep(BeepKind kind)
{
    if (player_)
        player_->Request(kind);
    else
        QApplication::beep();
}

} // namespace Trelvo_counter2
