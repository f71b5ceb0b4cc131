#pragma once
// The system's Back (Escape on a desktop, a phone's back gesture), for every backend. Each
// screen, and each panel or group of a screen that Back should close, says what Back does
// there with a BackHandler on its own object. A layer is open while that object is active
// in the scene (its handler is enabled then); of the open layers, the one opened last is
// asked: a panel over a screen, or a group inside it, before the screen. No open layer, no
// action.

#include <functional>

#include "engine/core/Component.h"

namespace weave {
class SceneObject;
class World;
}  // namespace weave

enum class BackResult {
    /// The game acted on it.
    Handled,
    /// Nothing to do here.
    Ignored,
    /// The game should close (desktop) or let the page go back (browser).
    Leave,
};

class BackHandler : public weave::ComponentOf<BackHandler> {
public:
    std::function<BackResult()> onBack;
};

/// Makes `layer` a layer that Back asks while it is open.
void onBack(weave::SceneObject& layer, std::function<BackResult()> handler);
/// Asks the last opened layer what Back does.
BackResult pressBack(weave::World& world);
/// Presses the button on `button` as a tap would, sound included; false, with the reason
/// logged, when it cannot take the press.
bool clickForBack(const weave::SceneObject& button);
