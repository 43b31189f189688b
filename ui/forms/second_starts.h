#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Trelvo_counter2::forms {

class Form;

// The running program's ear for its own second starts. A second start finds
// the running program at an address (on Linux the path of a local socket in
// the user's private runtime directory, beside the single-instance mark; on
// Windows the name of a message-only window in the session), hands it one
// short message and ends.
//
// Only the same user's processes are heard (Linux: the socket's directory is
// the user's own, and the peer's user is checked; Windows: the session's own
// windows). Nothing here waits on the window's thread: a connection that sends
// too much, or does not finish within a moment, is dropped unheard.
class SecondStarts {
public:
    // Listens at `address` from now on, once the Application exists; a socket
    // left there by a program that ended without closing it is replaced. Each
    // message of at most `longest` bytes, whole as it was sent, goes to
    // `heard` on the window's thread. An address where nothing can listen
    // leaves the program deaf to its second starts, and running.
    SecondStarts(const std::string& address, std::size_t longest,
                 std::function<void(std::string_view message)> heard);
    // Stops listening: a later second start finds nobody.
    ~SecondStarts();
    SecondStarts(const SecondStarts&) = delete;
    SecondStarts& operator=(const SecondStarts&) = delete;

    bool Listening() const;

    // In a second start, before any Application: hands `message` to the
    // program listening at `address`. Returns within a fraction of a second
    // whatever the running program does (busy, hung, gone): true when the
    // message was handed over, false when nobody took it.
    static bool Tell(const std::string& address, std::string_view message);

    class Platform;

private:
    std::unique_ptr<Platform> platform_;
};

// A shown window to the front as a person asks for it: restored if it was
// minimised, above the other windows, and active with the keyboard.
void BringToFront(Form& form);

} // namespace Trelvo_counter2::forms
