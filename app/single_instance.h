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

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace Trelvo_counter2
