#pragma once

#include "forms/drawing.h"

#include <Qt>

namespace Trelvo_counter2::forms::qt {

// A one-line text's place in its control: across as asked, always centred
// vertically.
inline Qt::Alignment ToQtAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case HorizontalAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case HorizontalAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace Trelvo_counter2::forms::qt
