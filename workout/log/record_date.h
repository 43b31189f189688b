#pragma once

#include "counting/civil_date.h"
#include "log/workout_record.h"

namespace Trelvo_counter2 {

// The date a workout started, as its row dates it.
inline CivilDate DateOf(const WorkoutRecord& record)
{
    return { record.year, record.month, record.day };
}

} // namespace Trelvo_counter2
