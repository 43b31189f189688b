#pragma once

#include "forms/form.h"

#include <windows.h>

#include <optional>
#include <string>

namespace Trelvo_counter2::win32 {

// The common item save dialog (IFileSaveDialog), modal over `owner`. Timers
// keep ticking while it is open.
std::optional<std::string> ChooseSaveFile(HWND owner, const forms::SaveFileRequest& request);

} // namespace Trelvo_counter2::win32
