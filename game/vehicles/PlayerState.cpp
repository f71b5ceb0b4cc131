/*
 * Maps each vehicle state to a constant string.
 */
#include "game/vehicles/PlayerState.h"

const char* toString(PlayerState s) {
    switch (s) {
        case PlayerState::Prepare: return "Prepare";
        case PlayerState::Living: return "Living";
        case PlayerState::Die: return "Die";
    }
    // Reached only by values outside the enumerators, such as a cast 3.
    return "?";
}
