#pragma once
// A pickup on the track: a money pack or a health pack. It spins while playing and pays
// out when the vehicle touches it, then switches itself off (back to its pool).
//
// Template contract: a trigger BoxCollider on the pickup itself.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "game/vehicles/ItemType.h"

namespace weave {
class BoxCollider;
class Collider;
}  // namespace weave

class ItemController : public weave::ComponentOf<ItemController> {
public:
    ItemType itemType = ItemType::MoneyPack;
    weave::Linked<weave::BoxCollider*> boxCollider{this};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(weave::Collider& other) override;
};
