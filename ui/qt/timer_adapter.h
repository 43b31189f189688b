#pragma once

#include "forms/controls.h"

class QTimer;

namespace Trelvo_counter2::forms::qt {

// A timer over a QTimer owned by the window, which stops with it. Its ticks
// come from the event loop only, also while a modal box runs its own.
class TimerAdapter final : public forms::Timer {
public:
    explicit TimerAdapter(QTimer* timer);

    void SetEnabled(bool enabled) override;
    void SetInterval(int milliseconds) override;

private:
    QTimer* const timer_;
};

} // namespace Trelvo_counter2::forms::qt
