#pragma once

/// The vehicle's own state.
enum class PlayerState : int { Prepare = 0, Living = 1, Die = 2 };

const char* toString(PlayerState s);
