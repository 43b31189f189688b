#include "forms/shell.h"

#include "wide_text.h"

#include <windows.h>
#include <shellapi.h>

namespace Trelvo_counter2::forms {

void OpenFolder(const std::string& folder)
{
    // Explorer with the folder as its one argument, quoted as a path is.
    const std::wstring argument = L"\"" + win32::Widen(folder) + L"\"";
    ShellExecuteW(nullptr, L"open", L"explorer.exe", argument.c_str(), nullptr, SW_SHOWNORMAL);
}

} // namespace Trelvo_counter2::forms
