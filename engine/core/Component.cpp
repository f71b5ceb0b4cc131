/*
 * Carries a component's link remapping and passes its enabling and routines on to the world
 * through the owning scene object. Linked fields enter their offsets in a class table as an object
 * is built; after a tree is copied, remapLinks walks those tables and each entry looks up its new
 * address in the CloneMap.
 */
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace weave {

void* CloneMap::mapAddress(void* p, Object** into) const {
    const auto* at = static_cast<const std::byte*>(p);
    for (const Pair& pair : pairs_) {
        const auto* from = reinterpret_cast<const std::byte*>(pair.from);
        // The end is exclusive, so an address just past an object does not map into it: for 48
        // bytes at 1000, 1016 maps to the copy plus 16 and 1048 does not match.
        if (at >= from && at < from + pair.bytes) {
            if (into) *into = pair.to;
            return reinterpret_cast<std::byte*>(pair.to) + (at - from);
        }
    }
    return p;
}

size_t nextComponentTypeSlot() {
    static size_t next = 0;
    return next++;
}

void LinkTable::enter(size_t offset, RemapFn remap) {
    for (const Entry& e : *this)
        if (e.offset == offset) return;
    if (count_ == kCapacity) {
        // fputs, not fprintf: the web build then links no printf (kCapacity is 64).
        static_assert(kCapacity == 64);
        std::fputs("weave: a component class has more than 64 Linked fields\n", stderr);
        std::abort();
    }
    entries_[count_++] = {offset, remap};
}

Component::~Component() = default;

void Component::remapLinks(const CloneMap& map) {
    auto* base = reinterpret_cast<std::byte*>(this);
    // Each table holds only the fields its own class declares, so the walk climbs through the
    // bases. Offsets count from the Component part, so one base pointer serves them all.
    for (const ComponentClass* c = &componentClass(); c; c = c->base)
        if (c->links)
            for (const LinkTable::Entry& e : *c->links) e.remap(base + e.offset, map);
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) world().refreshComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // As with any engine of this kind, an object that is not active runs no routines.
    if (!owner_ || !owner_->activeInHierarchy()) {
        world().log().warning("routine not started: " + (owner_ ? owner_->name() : std::string("?")) +
                              " is not active");
        return {};
    }
    return world().routines().start(this, std::move(routine), world().time());
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

}  // namespace weave
