#pragma once
// Reading and pressing the screens the way a player would: objects by name, hidden ones
// included, and buttons clicked by name only when they could take the click.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Label3D.h"

namespace screenprobe {

/// The scene object of that name, active or not; fails the test when there is none.
inline weave::SceneObject* object(weave::World& world, const std::string& name) {
    weave::SceneObject* found = nullptr;
    world.forEachObject([&](weave::SceneObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    if (!found) ADD_FAILURE() << "no object named " << name;
    return found;
}

inline bool shown(weave::World& world, const std::string& name) {
    weave::SceneObject* o = object(world, name);
    return o && o->activeInHierarchy();
}

inline std::string text(weave::World& world, const std::string& name) {
    weave::SceneObject* o = object(world, name);
    if (!o) return {};
    if (auto* l = o->getComponent<weave::Label>()) return l->text;
    if (auto* l = o->getComponent<weave::Label3D>()) return l->text;
    ADD_FAILURE() << name << " has no label";
    return {};
}

/// Clicks a button by name; the test fails when the button could not take the click.
inline void press(weave::World& world, const std::string& name) {
    std::string whyNot;
    EXPECT_TRUE(weave::Button::clickByName(world, name, &whyNot)) << whyNot;
}

}  // namespace screenprobe
