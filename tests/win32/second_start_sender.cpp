// Hands the running counter's second-start window a WM_COPYDATA of the
// test's choosing, as another program of the session could:
// `second_start_sender <tag> <bytes>`, the tag in hex and the bytes as they
// are, with "\n" for a line end. Prints "kept" or "refused" (the counter's
// answer), or "nobody" when there is no counter listening.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The counter's window for its second starts (ui/win32/second_starts.cpp,
// app/main.cpp).
constexpr wchar_t kChannelClass[] = L"Trelvo_counter2.SecondStarts";
constexpr wchar_t kChannelName[] = L"Trelvo_counter2.RunningCounter";

std::string Bytes(const wchar_t* text)
{
    std::string bytes;
    for (const wchar_t* c = text; *c; ++c) {
        if (c[0] == L'\\' && c[1] == L'n') {
            bytes += '\n';
            ++c;
        } else {
            bytes += static_cast<char>(*c);
        }
    }
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    const HWND channel = FindWindowExW(HWND_MESSAGE, nullptr, kChannelClass, kChannelName);
    if (!channel) {
        std::printf("nobody\n");
        return 0;
    }
    std::string bytes = Bytes(argv[2]);
    COPYDATASTRUCT data {};
    data.dwData = static_cast<ULONG_PTR>(std::wcstoull(argv[1], nullptr, 16));
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.data();
    DWORD_PTR kept = FALSE;
    if (!SendMessageTimeoutW(channel, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &kept))
        return 1;
    std::printf(kept == TRUE ? "kept\n" : "refused\n");
    return 0;
}
