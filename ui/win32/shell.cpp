#include "forms/shell.h"

#include "wide_text.h"

#include <windows.h>
#include <shellapi.h>

namespace Trelvo_counter2::forms {

bool OpenFolder(const std::string& folder)
{
    // Explorer with the folder as its one argument, quoted as a path is.
    const std::wstring argument = L"\"" + win32::Widen(folder) + L"\"";
    const auto started = ShellExecuteW(nullptr, L"open", L"explorer.exe", argument.c_str(), nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32; // ShellExecute's way of saying it started
}

} // namespace Trelvo_counter2::forms
