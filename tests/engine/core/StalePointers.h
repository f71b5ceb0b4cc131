#pragma once
// Finds what a clone still points at in its original: every pointer-sized word inside the
// clone's components that was copied unchanged from the original and whose value is an
// address inside the original tree (a scene object, its transform, a component). Cloning must leave none; one
// found is a reference field the clone did not remap, declared as a plain pointer instead of a Linked field
// (engine/core/Link.h).
//
// It reads the components' own bytes, so it sees plain pointers and Ref fields but not the
// contents of a container a component holds.

#include <cxxabi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace stalepointers {

struct Found {
    std::string component;  // the clone's component class
    size_t offset;          // of the word, from the component's start
    std::string target;     // the original object it points into
};

/// The component's class as written in the code.
inline std::string className(const weave::Component& c) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(c).name();
    std::free(name);
    return text;
}

inline void ranges(const weave::SceneObject& obj,
                   std::vector<std::pair<std::pair<uintptr_t, uintptr_t>, std::string>>& out) {
    const auto at = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
    out.push_back({{at(&obj), at(&obj) + sizeof(weave::SceneObject)}, obj.name()});
    for (const auto& c : obj.components())
        out.push_back({{at(c.get()), at(c.get()) + c->storageSize()}, obj.name() + "'s " + className(*c)});
    for (const weave::Transform* child : obj.transform().children()) ranges(child->sceneObject(), out);
}

using Skip = bool (*)(const weave::Component&);

/// Walks the clone beside its original, component by component. A word counts only when the
/// clone holds the same value as the original at that place: a field that was copied and not
/// remapped. Padding between fields holds whatever the memory held before and differs.
inline void scan(const weave::SceneObject& from, const weave::SceneObject& clone,
                 const std::vector<std::pair<std::pair<uintptr_t, uintptr_t>, std::string>>& original,
                 Skip skip, std::vector<Found>& out) {
    std::vector<const weave::Component*> originals;
    for (const auto& c : from.components())
        if (!c->isDestroyed()) originals.push_back(c.get());
    for (size_t k = 0; k < clone.components().size() && k < originals.size(); ++k) {
        const weave::Component& c = *clone.components()[k];
        if (skip && skip(c)) continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
        const auto* was = reinterpret_cast<const unsigned char*>(originals[k]);
        for (size_t off = 0; off + sizeof(uintptr_t) <= c.storageSize(); off += alignof(void*)) {
            uintptr_t word, before;
            std::memcpy(&word, bytes + off, sizeof word);
            std::memcpy(&before, was + off, sizeof before);
            if (word != before) continue;
            for (const auto& [range, name] : original)
                if (word >= range.first && word < range.second)
                    out.push_back({clone.name() + "'s " + className(c), off, name});
        }
    }
    const auto& kids = clone.transform().children();
    const auto& originalKids = from.transform().children();
    for (size_t k = 0; k < kids.size() && k < originalKids.size(); ++k)
        scan(originalKids[k]->sceneObject(), kids[k]->sceneObject(), original, skip, out);
}

/// What `clone`'s components (but those `skip` names) still point at inside `original`'s tree.
inline std::vector<Found> find(const weave::SceneObject& original, const weave::SceneObject& clone,
                               Skip skip = nullptr) {
    std::vector<std::pair<std::pair<uintptr_t, uintptr_t>, std::string>> originalRanges;
    ranges(original, originalRanges);
    std::vector<Found> found;
    scan(original, clone, originalRanges, skip, found);
    return found;
}

inline std::string describe(const std::vector<Found>& found) {
    std::string text;
    for (const Found& f : found)
        text += "\n  " + f.component + " at byte " + std::to_string(f.offset) + " points into " + f.target;
    return text;
}

}  // namespace stalepointers
