#pragma once
// A node of the scene: name, tag, active flag, transform and components.
//
// "Active in the scene" means active itself and under active parents, and not a template.
// Templates are scene objects kept outside the scene: they never receive lifecycle calls
// and are only ever cloned.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace weave {

class Component;
class World;

class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name, bool isTemplate);
    ~SceneObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return *name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Runs enable or disable calls at once, down the tree, for every component whose
    /// activity in the scene changes.
    void setActive(bool active);
    bool isTemplate() const { return isTemplate_; }

    /// Adds a component; on an object active in the scene it is created and enabled at once.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    /// Depth-first over this object and its descendants, inactive ones included.
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->sceneObject().template getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && !c->isDestroyed()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->sceneObject().template getComponentsInChildren<T>(out);
    }
    /// The component on this object or the nearest parent.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o;
             o = o->transform_.parent() ? &o->transform_.parent()->sceneObject() : nullptr)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const StorageVector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Survives scene loads (applies to the root of this object's tree).
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Transform;
    /// A clone's object, named as its original.
    SceneObject(World& world, std::shared_ptr<const std::string> name, bool isTemplate);
    void attachComponent(std::unique_ptr<Component> c);
    /// Brings every component's enabled-in-scene state in line with the tree's activity.
    void refreshActivity();

    World* world_;
    /// Shared with clones, so a clone's name allocates nothing.
    std::shared_ptr<const std::string> name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool isTemplate_;
    bool dontDestroyOnLoad_ = false;
    bool pendingDestroy_ = false;
    Transform transform_;
    StorageVector<std::unique_ptr<Component>> components_;
};

}  // namespace weave
