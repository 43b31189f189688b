#pragma once

#include <string>

namespace Trelvo_counter2::win32 {

// The window's code speaks UTF-8; Windows speaks UTF-16. Texts cross over
// here, at the layer's edge, and nowhere else.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

} // namespace Trelvo_counter2::win32
