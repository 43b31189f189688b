#include "single_instance.h"

#include <windows.h>

namespace Trelvo_counter2 {

// The mark is the open handle of a named mutex, nothing more: it is created
// without an owner and never waited on, so a crashed instance cannot leave
// it held. The name has no "Global\" or "Local\" prefix, so each logged-in
// session has its own counter.
bool SingleInstanceMark::Acquire(const std::string& name)
{
    HANDLE handle = CreateMutexA(nullptr, FALSE, name.c_str());
    if (handle == nullptr)
        return false;
    // The very next call: anything in between could overwrite the last error.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle);
        return false;
    }
    handle_ = handle;
    return true;
}

void SingleInstanceMark::Release()
{
    if (handle_) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
}

} // namespace Trelvo_counter2
