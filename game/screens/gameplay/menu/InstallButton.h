#pragma once
// The install button: shown on the menus while the system offers to install the game, in
// a slot left of the icon row, which closes up to make room while it shows (IconRowFit).
// The component sits on the canvas root.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace menu {
struct IconRow;
}
namespace weave {
class SceneObject;
class Transform;
}  // namespace weave

class InstallButton : public weave::ComponentOf<InstallButton> {
public:
    weave::Link<weave::SceneObject> installBtn{this};

    void InstallBtn();

    void Update() override;
};

/// The button beside the icon row `row` laid out on `rowParent`.
void layOutInstallButton(GameplayCanvas& s, weave::Transform& rowParent, const menu::IconRow& row);
