#pragma once

#include <utility>

namespace Trelvo_counter2::forms {

// Raises one of the forms layer's events: the window's code sets only the
// handlers it needs, so an event with no handler is not raised at all.
template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args)
{
    if (handler)
        handler(std::forward<Args>(args)...);
}

} // namespace Trelvo_counter2::forms
