#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/physics/Physics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlayerPrefs.h"

namespace weave {

namespace {
World* g_current = nullptr;
}

bool World::runsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->sequence_ < b->sequence_;
}

void destroyObjectNow(SceneObject& obj) { obj.world().destroyImmediate(obj); }
void destroyObjectAtEndOfFrame(SceneObject& obj) { obj.world().destroy(obj); }
void markSurvivesSceneLoads(SceneObject& obj) { obj.world().dontDestroyOnLoad(obj); }

World::World(std::unique_ptr<Platform> platform, std::unique_ptr<AudioDevice> audio)
    : platform_(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudioDevice>()) {
    g_current = this;
    // Room for a busy scene, so the per-frame lists do not first grow in the middle of play.
    constexpr size_t kExpected = 2048;
    behaviours_.reserve(kExpected);
    passSnapshot_.reserve(kExpected);
    pendingStart_.reserve(kExpected);
    startSnapshot_.reserve(kExpected);
    physics_ = std::make_unique<Physics>(*this);
    prefs_ = std::make_unique<PlayerPrefs>(
        std::make_unique<FilePrefsStorage>(platform_->persistentDataPath()), log_);
}

World::~World() {
    // Tear down the scene while the services still exist.
    while (!objects_.empty()) {
        SceneObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->transform().parent()) {
                root = o.get();
                break;
            }
        if (!root) break;
        destroyImmediate(*root);
    }
    freeGraveyard();
    if (g_current == this) g_current = nullptr;
}

World& World::current() {
    assert(g_current && "no world exists");
    return *g_current;
}

bool World::hasCurrent() { return g_current != nullptr; }

void World::setPrefsStorage(std::unique_ptr<PrefsStorage> storage) {
    prefs_ = std::make_unique<PlayerPrefs>(std::move(storage), log_);
}

// --- frame -------------------------------------------------------------------------------

void World::frame(float dt, float realDt) {
    g_current = this;
    float clamped = std::clamp(dt, 0.0f, time_.maxDeltaTime);
    time_.deltaTime = time_.paused ? 0.0f : clamped * time_.timeScale;
    time_.unscaledDeltaTime = std::max(0.0f, realDt);
    time_.time += time_.deltaTime;
    time_.realtime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    physicsAccumulator_ += time_.deltaTime;
    // Tolerate float error so that 0.02 s frames take exactly one step each.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        physics_->step(time_.fixedDeltaTime);
        scheduler_.resumePhysics(time_);
    }

    input_.sample();
    runStartPass();
    runUpdatePass();
    scheduler_.resumeTimed(time_);
    if (drawHook_) drawHook_(*this);
    processEndOfFrameDestroys();
    prefs_->endOfFrame();
    if (!requestedScene_.empty()) {
        std::string name = std::move(requestedScene_);
        requestedScene_.clear();
        doLoadScene(name);
    }
    freeGraveyard();
}

void World::runStartPass() {
    if (pendingStart_.empty()) return;
    startSnapshot_.assign(pendingStart_.begin(), pendingStart_.end());
    pendingStart_.clear();
    std::stable_sort(startSnapshot_.begin(), startSnapshot_.end(), runsBefore);
    for (Component* c : startSnapshot_) {
        c->queuedForStart_ = false;
        if (c->isDestroyed() || c->started_) continue;
        if (!c->inSceneEnabled_) continue;  // disabled again before its first frame
        c->started_ = true;
        c->Start();
    }
}

void World::runUpdatePass() {
    if (behavioursDirty_) {
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                         [](Component* c) { return c->isDestroyed(); }),
                          behaviours_.end());
        behavioursDirty_ = false;
    }
    passSnapshot_.assign(behaviours_.begin(), behaviours_.end());
    for (Component* c : passSnapshot_)
        if (!c->isDestroyed() && c->started_ && c->inSceneEnabled_) c->Update();
}

// --- objects -----------------------------------------------------------------------------

void World::registerObject(std::unique_ptr<SceneObject> obj) { objects_.push_back(std::move(obj)); }

SceneObject* World::createObject(std::string name, Transform* parent) {
    bool tmpl = parent && parent->sceneObject().isTemplate();
    auto obj = std::make_unique<SceneObject>(*this, std::move(name), tmpl);
    SceneObject* raw = obj.get();
    registerObject(std::move(obj));
    if (parent) raw->transform().setParent(parent, false);
    return raw;
}

SceneObject* World::createTemplate(std::string name) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name), true);
    SceneObject* raw = obj.get();
    registerObject(std::move(obj));
    return raw;
}

namespace {
struct CloneStep {
    const SceneObject* from;
    SceneObject* to;
};
}  // namespace

SceneObject* World::clone(const SceneObject& original) {
    const Transform& t = original.transform();
    return clone(original, t.position(), t.rotation(), nullptr);
}

SceneObject* World::clone(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // 1. Copy the tree inactive-in-effect: objects and components exist, no calls yet.
    CloneMap map;
    std::vector<CloneStep> steps;
    std::vector<std::pair<Component*, const Component*>> comps;
    auto copyTree = [&](auto& self, const SceneObject& from, SceneObject* toParent) -> SceneObject* {
        auto obj = std::make_unique<SceneObject>(*this, from.name(), false);
        SceneObject* to = obj.get();
        registerObject(std::move(obj));
        to->tag_ = from.tag_;
        to->activeSelf_ = from.activeSelf_;
        to->transform_.localPosition_ = from.transform_.localPosition_;
        to->transform_.localRotation_ = from.transform_.localRotation_;
        to->transform_.localScale_ = from.transform_.localScale_;
        if (toParent) {
            to->transform_.parent_ = &toParent->transform_;
            toParent->transform_.children_.push_back(&to->transform_);
        }
        map.add(&from, to);
        steps.push_back({&from, to});
        for (auto& c : from.components_) {
            if (c->isDestroyed()) continue;
            auto copy = c->clone();
            copy->owner_ = to;
            map.add(c.get(), copy.get());
            comps.emplace_back(copy.get(), c.get());
            to->components_.push_back(std::move(copy));
        }
        for (Transform* ch : from.transform_.children_) self(self, ch->sceneObject(), to);
        return to;
    };
    // Hold the root back from activity while the tree is assembled.
    SceneObject* root = copyTree(copyTree, original, nullptr);
    bool rootActive = root->activeSelf_;
    root->activeSelf_ = false;
    for (auto& [copy, from] : comps) copy->remap(map);
    if (parent) {
        root->transform_.parent_ = parent;
        parent->children_.push_back(&root->transform_);
    }
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    // 2. Register components, then bring the tree to life if it is active in the scene.
    for (auto& [copy, from] : comps) {
        copy->sequence_ = nextSequence_++;
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), copy, runsBefore), copy);
    }
    root->activeSelf_ = rootActive;
    if (root->activeInHierarchy()) root->refreshActivity();
    return root;
}

void World::onComponentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), &c, runsBefore), &c);
    refreshComponent(c);
}

void World::refreshComponent(Component& c) {
    if (c.isDestroyed()) return;
    bool want = c.owner_->activeInHierarchy() && c.enabled_;
    bool objectActive = c.owner_->activeInHierarchy();
    if (objectActive && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.isDestroyed()) return;
        want = c.owner_->activeInHierarchy() && c.enabled_;
    }
    if (want == c.inSceneEnabled_) return;
    c.inSceneEnabled_ = want;
    if (want) {
        c.OnEnable();
        if (!c.started_ && !c.queuedForStart_ && !c.isDestroyed()) {
            c.queuedForStart_ = true;
            pendingStart_.push_back(&c);
        }
    } else {
        c.OnDisable();
        scheduler_.stopAll(&c);
    }
}

void World::destroy(SceneObject& obj) {
    if (obj.pendingDestroy_ || obj.isDestroyed()) return;
    obj.pendingDestroy_ = true;
    pendingDestroy_.push_back(&obj);
}

void World::destroyImmediate(SceneObject& obj) {
    if (obj.isDestroyed()) return;
    destroyTree(obj);
}

void World::destroyTree(SceneObject& obj) {
    // Disable calls first, down the whole tree, then destruction calls.
    bool wasActive = obj.activeInHierarchy();
    auto visit = [&](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.isDestroyed()) continue;
            if (c.inSceneEnabled_) {
                c.inSceneEnabled_ = false;
                c.OnDisable();
            }
            scheduler_.stopAll(&c);
        }
        for (size_t i = 0; i < o.transform_.children_.size(); ++i) self(self, o.transform_.children_[i]->sceneObject());
    };
    if (wasActive) visit(visit, obj);
    // Detached only now, so disable calls still see world positions.
    obj.transform_.detachRaw();
    auto finish = [&](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o.transform_.children_.size(); ++i) self(self, o.transform_.children_[i]->sceneObject());
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.isDestroyed()) continue;
            scheduler_.stopAll(&c);
            if (c.awoken_) c.OnDestroy();
            scheduler_.stopAll(&c);
            c.markDestroyed();
        }
        o.markDestroyed();
    };
    finish(finish, obj);
    behavioursDirty_ = true;
    // Move the dead objects' memory to the graveyard; freed after the frame's passes.
    auto it = std::stable_partition(objects_.begin(), objects_.end(),
                                    [](const std::unique_ptr<SceneObject>& o) { return !o->isDestroyed(); });
    for (auto j = it; j != objects_.end(); ++j) graveyard_.push_back(std::move(*j));
    objects_.erase(it, objects_.end());
}

void World::processEndOfFrameDestroys() {
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        SceneObject* o = pendingDestroy_[i];
        if (!o->isDestroyed()) destroyImmediate(*o);
    }
    pendingDestroy_.clear();
}

void World::freeGraveyard() {
    if (graveyard_.empty()) return;
    if (behavioursDirty_) {
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                         [](Component* c) { return c->isDestroyed(); }),
                          behaviours_.end());
        behavioursDirty_ = false;
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->isDestroyed(); }),
                        pendingStart_.end());
    passSnapshot_.clear();
    startSnapshot_.clear();
    graveyard_.clear();
}

void World::dontDestroyOnLoad(SceneObject& obj) {
    obj.transform().root()->sceneObject().dontDestroyOnLoad_ = true;
}

SceneObject* World::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// --- scenes ------------------------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::loadScene(const std::string& name) { requestedScene_ = name; }

void World::loadSceneNow(const std::string& name) { doLoadScene(name); }

void World::doLoadScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log_.error("no scene named " + name);
        return;
    }
    // Destroy every root of the current scene that does not survive loads.
    for (;;) {
        SceneObject* victim = nullptr;
        for (auto& o : objects_)
            if (!o->isTemplate() && !o->transform().parent() && !o->dontDestroyOnLoad_ && !o->isDestroyed()) {
                victim = o.get();
                break;
            }
        if (!victim) break;
        destroyImmediate(*victim);
    }
    // Templates belong to the scene that built them.
    for (;;) {
        SceneObject* victim = nullptr;
        for (auto& o : objects_)
            if (o->isTemplate() && !o->transform().parent() && !o->dontDestroyOnLoad_) {
                victim = o.get();
                break;
            }
        if (!victim) break;
        destroyImmediate(*victim);
    }
    activeScene_ = name;
    it->second(*this);
    sceneLoaded.raise(name);
}

}  // namespace weave
