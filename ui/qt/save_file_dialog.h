#pragma once

#include "forms/form.h"

#include <optional>
#include <string>

class QWidget;

namespace Trelvo_counter2 {

// The desktop's save dialog (Qt's own where the desktop offers none), modal
// over `owner`. Timers keep ticking while it is open.
std::optional<std::string> ChooseSaveFile(QWidget* owner, const forms::SaveFileRequest& request);

} // namespace Trelvo_counter2
