#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Trelvo_counter2 {

// What a second start of the program asks of the running counter. The
// second start sends one message and ends; the counter acts on a message it
// knows, whole and alone, and on nothing else.
enum class SecondStartRequest {
    kComeToTheFront, // the person started the program again: show the one running
};

// The message that carries the request.
std::string_view MessageOf(SecondStartRequest request);

// The request a message carries: the whole message is one of the known ones,
// byte for byte. Anything else (empty, cut short, followed by more, another
// program's bytes) carries none.
std::optional<SecondStartRequest> RequestIn(std::string_view message);

// The longest known message: the channel takes no more than this.
std::size_t LongestSecondStartMessage();

} // namespace Trelvo_counter2
