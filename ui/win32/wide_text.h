#pragma once

#include <string>

namespace Trelvo_counter2::win32 {

// The program speaks UTF-8; Windows speaks UTF-16. The window's texts and
// paths cross over here, at the edge of the Windows layer (the files port
// converts its own paths).
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

} // namespace Trelvo_counter2::win32
