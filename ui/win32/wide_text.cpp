/*
 * Converts text between UTF-8 and UTF-16 with two calls of the Windows converter: one without a
 * buffer to learn the length, one to fill a string of that length.
 */
#include "wide_text.h"

#include <windows.h>

namespace Trelvo_counter2::win32 {

std::wstring Widen(const std::string& utf8)
{
    // The converter refuses a length of zero, so empty text is answered here.
    if (utf8.empty())
        return {};
    // Passing the size rather than -1 keeps a terminating null out of the length.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& utf16)
{
    if (utf16.empty())
        return {};
    const int length = WideCharToMultiByte(
        CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace Trelvo_counter2::win32
