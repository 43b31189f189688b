#include "workout_state.h"

namespace Trelvo_counter2 {

WorkoutState& ProgramWorkout()
{
    static WorkoutState state; // zero until main writes the start values
    return state;
}

} // namespace Trelvo_counter2
