#pragma once

#include <utility>

namespace Trelvo_counter2::win32 {

// Holds one COM interface and releases it at the end of its scope.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (pointer_)
            pointer_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For a call that hands back a new reference.
    Interface** put()
    {
        if (pointer_)
            std::exchange(pointer_, nullptr)->Release();
        return &pointer_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset() { put(); }

private:
    Interface* pointer_ = nullptr;
};

} // namespace Trelvo_counter2::win32
