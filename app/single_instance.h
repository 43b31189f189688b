#pragma once

#include <string>

namespace Trelvo_counter2 {

// The mark of the running instance. On Linux an exclusive lock on a file of
// that name in the user's private runtime directory: the kernel takes it
// atomically and drops it when the process ends, however it ends. Acquire
// settles that directory for the whole process first (SettleRuntimeDirectory),
// so a copy started with an unusable XDG_RUNTIME_DIR finds the user's one file.
// On Windows a named mutex.
class SingleInstanceMark {
public:
    SingleInstanceMark() = default;
    SingleInstanceMark(const SingleInstanceMark&) = delete;
    SingleInstanceMark& operator=(const SingleInstanceMark&) = delete;
    ~SingleInstanceMark() { Release(); }

    // False when another instance holds the mark, or the mark cannot be made.
    bool Acquire(const std::string& name);
    void Release();

#ifndef _WIN32
    // The private runtime directory the mark is looked for in, once Acquire
    // has settled it, whether or not the mark was taken; empty when there is
    // none. The running counter's other files live beside the mark.
    const std::string& Directory() const { return directory_; }
#endif

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
    std::string directory_;
#endif
};

} // namespace Trelvo_counter2
