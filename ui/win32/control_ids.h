#pragma once

#include <windows.h>

namespace Trelvo_counter2::win32 {

// The first control of a window has this ID, the next one more, in the order
// they were made. The dialog manager's own IDs (IDOK = 1 up to IDCONTINUE =
// 11) are below it: IsDialogMessage sends IDOK for Enter and IDCANCEL for
// Esc, and looks a control of that ID up, so no control may ever be taken
// for one of them.
inline constexpr int kFirstControlId = 100;
static_assert(kFirstControlId > IDCONTINUE, "control IDs start above the dialog manager's own");

} // namespace Trelvo_counter2::win32
