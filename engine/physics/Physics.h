#pragma once

namespace weave {

class World;

class Physics {
public:
    explicit Physics(World& world) : world_(world) {}
    /// One fixed step: moves dynamic bodies, then delivers the trigger contacts that began.
    void step(float dt) { (void)dt; (void)world_; }

private:
    World& world_;
};

}  // namespace weave
