#include "second_start_message.h"

#include <algorithm>

namespace Trelvo_counter2 {

namespace {

struct KnownMessage {
    SecondStartRequest request;
    std::string_view text;
};

// One line each, named by the program so that no stray writer's bytes mean
// anything. A new request is a new row.
constexpr KnownMessage kKnownMessages[] = {
    { SecondStartRequest::kComeToTheFront, "trelvo-counter front\n" },
};

} // namespace

std::string_view MessageOf(SecondStartRequest request)
{
    for (const KnownMessage& known : kKnownMessages)
        if (known.request == request)
            return known.text;
    return {};
}

std::optional<SecondStartRequest> RequestIn(std::string_view message)
{
    for (const KnownMessage& known : kKnownMessages)
        if (message == known.text)
            return known.request;
    return std::nullopt;
}

std::size_t LongestSecondStartMessage()
{
    std::size_t longest = 0;
    for (const KnownMessage& known : kKnownMessages)
        longest = std::max(longest, known.text.size());
    return longest;
}

} // namespace Trelvo_counter2
