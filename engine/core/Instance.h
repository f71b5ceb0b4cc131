#pragma once
// The class-wide `Instance` of a manager and the ways a newcomer claims it.
//
//   claimReplacingOlder   the older instance's scene object is destroyed at once (scene-bound
//                         controllers)
//   claimOrDestroySelf    a newcomer destroys its own scene object at once; the first one
//                         survives scene loads (services)
//   claimOrDestroySelfLater  as above, but the newcomer's object goes at the end of the frame
//   claimIfFree           a newcomer stays alive, unregistered
//
// An instance whose component was destroyed reads as none, and a new world starts with none.

#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"

namespace weave {

class SceneObject;
void destroyObjectNow(SceneObject& obj);
void destroyObjectAtEndOfFrame(SceneObject& obj);
void markSurvivesSceneLoads(SceneObject& obj);

template <class T>
class Instance {
public:
    static T* get() { return slot().get(); }

    static void claimReplacingOlder(T* self) {
        if (T* old = get(); old && old != self) destroyObjectNow(old->sceneObject());
        slot() = self;
    }
    /// Returns false when `self` lost and its object was destroyed.
    static bool claimOrDestroySelf(T* self) {
        if (T* old = get(); old && old != self) {
            destroyObjectNow(self->sceneObject());
            return false;
        }
        slot() = self;
        markSurvivesSceneLoads(self->sceneObject());
        return true;
    }
    static bool claimOrDestroySelfLater(T* self) {
        if (T* old = get(); old && old != self) {
            destroyObjectAtEndOfFrame(self->sceneObject());
            return false;
        }
        slot() = self;
        markSurvivesSceneLoads(self->sceneObject());
        return true;
    }
    static bool claimIfFree(T* self) {
        if (T* old = get(); old && old != self) return false;
        slot() = self;
        return true;
    }
    /// Called on destruction: clears the slot only if it names `self`.
    static void release(T* self) {
        if (slot().raw() == self) slot() = nullptr;
    }

private:
    static Ref<T>& slot() {
        static ClassWide<Ref<T>> s;
        return s.get();
    }
};

}  // namespace weave
