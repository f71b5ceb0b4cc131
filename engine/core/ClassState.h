#pragma once
// Class-wide fields outlive scenes by design (a flag set at the first game over stays set
// for the process). Tests and the simulator start several runs in one process, so every
// class with such fields registers how to put them back as a fresh process has them.

#include <functional>

namespace weave {

/// Registers a reset; returns true so it can initialise a file-level constant.
bool addClassStateReset(std::function<void()> reset);
/// Runs every registered reset.
void resetClassState();

}  // namespace weave
