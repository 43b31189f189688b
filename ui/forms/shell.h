#pragma once

#include <string>

namespace Trelvo_counter2::forms {

// Opens a folder in the desktop's file manager (xdg-open on Linux, Explorer
// on Windows) and returns at once: false when no file manager could be
// started. The path is handed over as one argument, never through a shell.
bool OpenFolder(const std::string& folder);

} // namespace Trelvo_counter2::forms
