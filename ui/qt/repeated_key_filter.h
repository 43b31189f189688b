#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

namespace Trelvo_counter2 {

// Keeps the X server's auto-repeated key presses from the program. The
// server sends each repeat of a held key as a release and a press of that
// key with the same timestamp. Qt flags the pair as a repeat only when the
// press has already arrived as it reads the release; with a short repeat
// delay or a busy program it often has not, and the press then looks like a
// new one. The accessibility bridge also passes key events on as copies
// without their timestamp, so the pair can no longer be recognised after Qt.
// This filter sees the server's events in order, before Qt, and swallows
// the press of each such pair: no person releases and presses a key within
// the same millisecond. The release goes on; it types nothing.
// Other platforms send no such events; there the filter does nothing.
class RepeatedKeyFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Release {
        std::uint8_t keycode = 0;
        std::uint32_t time = 0;
        bool pending = false; // no other key event since
    } lastRelease_;
};

} // namespace Trelvo_counter2
