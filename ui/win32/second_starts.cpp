// The running counter's ear for its second starts on Windows: a message-only
// window in the session, found by its class and its name. A second start
// lets the counter take the foreground (AllowSetForegroundWindow) and hands
// it the message with WM_COPYDATA, waiting a moment at most; the counter
// keeps a copy and acts on it once the sender has been let go.
#include "forms/second_starts.h"

#include "forms/form.h"
#include "wide_text.h"

#include <windows.h>

#include <deque>
#include <string>

namespace Trelvo_counter2::forms {

namespace {

constexpr wchar_t kChannelClass[] = L"Trelvo_counter2.SecondStarts";
// Marks a WM_COPYDATA as a second start's message ("Trlv").
constexpr ULONG_PTR kMessageTag = 0x54726C76;
// How long a second start waits for a busy counter to take the message; one
// that has not pumped its messages for seconds is not waited for at all.
constexpr UINT kDeadlineMs = 500;
// More second starts at once than a person could make; the rest are dropped.
constexpr std::size_t kMostAtOnce = 32;

} // namespace

class SecondStarts::Platform {
public:
    Platform(const std::string& address, std::size_t longest, std::function<void(std::string_view)> heard)
        : longest_(longest), heard_(std::move(heard))
    {
        if (address.empty())
            return;
        static const bool registered = [] {
            WNDCLASSEXW windowClass {};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = WindowProcedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = kChannelClass;
            return RegisterClassExW(&windowClass) != 0;
        }();
        if (!registered)
            return;
        CreateWindowExW(0, kChannelClass, win32::Widen(address).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            GetModuleHandleW(nullptr), this);
    }

    ~Platform()
    {
        if (window_)
            DestroyWindow(window_);
    }

    bool Listening() const { return window_ != nullptr; }

private:
    // Posted to itself once a message is kept: it is acted on outside the
    // second start's WM_COPYDATA.
    static constexpr UINT kHeardNotice = WM_APP + 1;

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Platform*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Platform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        return self->HandleMessage(message, wParam, lParam);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_COPYDATA:
            return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
        case kHeardNotice:
            OnHeardNotice();
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            return 0;
        }
        return DefWindowProcW(window_, message, wParam, lParam);
    }

    // True when the message was kept.
    bool OnCopyData(const COPYDATASTRUCT& data)
    {
        if (data.dwData != kMessageTag || data.cbData > longest_ || (data.cbData && !data.lpData)
            || kept_.size() >= kMostAtOnce)
            return false;
        kept_.emplace_back(static_cast<const char*>(data.lpData), data.cbData);
        PostMessageW(window_, kHeardNotice, 0, 0);
        return true;
    }

    void OnHeardNotice()
    {
        if (kept_.empty())
            return;
        const std::string message = std::move(kept_.front());
        kept_.pop_front();
        heard_(message);
    }

    std::size_t longest_;
    std::function<void(std::string_view)> heard_;
    HWND window_ = nullptr;
    std::deque<std::string> kept_;
};

SecondStarts::SecondStarts(const std::string& address, std::size_t longest,
                           std::function<void(std::string_view message)> heard)
    : platform_(std::make_unique<Platform>(address, longest, std::move(heard)))
{
}

SecondStarts::~SecondStarts() = default;

bool SecondStarts::Listening() const { return platform_->Listening(); }

bool SecondStarts::Tell(const std::string& address, std::string_view message)
{
    if (address.empty())
        return false;
    const HWND channel = FindWindowExW(HWND_MESSAGE, nullptr, kChannelClass, win32::Widen(address).c_str());
    if (!channel)
        return false;
    // This process was just started by the person, so it may hand the
    // foreground on; the counter then comes to the front instead of flashing.
    DWORD counter = 0;
    GetWindowThreadProcessId(channel, &counter);
    AllowSetForegroundWindow(counter);
    COPYDATASTRUCT data {};
    data.dwData = kMessageTag;
    data.cbData = static_cast<DWORD>(message.size());
    data.lpData = const_cast<char*>(message.data());
    DWORD_PTR kept = FALSE;
    return SendMessageTimeoutW(channel, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
               SMTO_ABORTIFHUNG | SMTO_BLOCK, kDeadlineMs, &kept)
        != 0
        && kept == TRUE;
}

// Activate restores a minimised window before it takes the foreground.
void BringToFront(Form& form) { form.Activate(); }

} // namespace Trelvo_counter2::forms
