/*
 * Plays the beep through the system call on Windows, otherwise through a Sound created at the
 * first beep, with Qt's beep as the fallback whenever Play returns false.
 */
#include "platform_beep.h"

#include <QApplication>

#if defined(_WIN32)
#include <windows.h>
#elif defined(TRELVO_HAVE_CANBERRA)
#include <canberra.h>
#endif

namespace Trelvo_counter2 {

#if defined(TRELVO_HAVE_CANBERRA) && !defined(_WIN32)
struct PlatformBeeper::Sound {
    ca_context* context = nullptr;
    bool usable = true;

    ~Sound()
    {
        if (context)
            ca_context_destroy(context);
    }

    bool Play()
    {
        if (!usable)
            return false;
        if (!context) {
            if (ca_context_create(&context) != CA_SUCCESS) {
                context = nullptr;
                // A failed creation is final: later beeps skip libcanberra and go straight to the
                // fallback. A failed play leaves this flag alone, so the next beep tries again.
                usable = false;
                return false;
            }
            ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Trelvo counter",
                CA_PROP_APPLICATION_ID, "trelvo-counter", nullptr);
        }
        // Playback is asynchronous: this queues the sound and returns.
        const int result = ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell",
            CA_PROP_EVENT_DESCRIPTION, "Repetition counted", nullptr);
        return result == CA_SUCCESS;
    }
};
#else
// Without libcanberra, Play reports failure so that Beep takes the fallback.
struct PlatformBeeper::Sound {
    bool Play() { return false; }
};
#endif

PlatformBeeper::PlatformBeeper() = default;
// Defined here because unique_ptr needs the complete Sound to delete it.
PlatformBeeper::~PlatformBeeper() = default;

void PlatformBeeper::Beep()
{
#if defined(_WIN32)
    MessageBeep(0xFFFFFFFF);
#else
    if (!sound_)
        sound_ = std::make_unique<Sound>();
    if (!sound_->Play())
        QApplication::beep();
#endif
}

} // namespace Trelvo_counter2
