/*
 * Runs a scene's life: frames advance clocks, physics, component calls and drawing, and objects
 * are built, cloned, destroyed and swapped out with their scene. Component calls can create,
 * disable or destroy other components, so each pass walks a snapshot and rechecks every entry
 * before calling it. Destruction goes in two stages: an object is first marked dead and its memory
 * moved to the graveyard, then freed once no pass can still hold a pointer to it. Enabling goes
 * through refreshComponent, which makes the lifecycle calls and feeds both the per-type enabled
 * lists and the queue for the next start pass.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace weave {

namespace {
/// Room in each list of enabled components, so the lists do not first grow mid-play.
constexpr size_t kEnabledPerType = 256;
}  // namespace

// Lower execution order runs first, and the sequence number settles ties. A component with order
// -10 and sequence 9 runs before one with order 0 and sequence 5. The sequence must therefore be
// assigned before a component is inserted into behaviours_, which is kept sorted by this rule.
bool World::runsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->sequence_ < b->sequence_;
}

void destroyObjectNow(SceneObject& obj) { obj.world().destroyImmediate(obj); }
void destroyObjectAtEndOfFrame(SceneObject& obj) { obj.world().destroy(obj); }
void markSurvivesSceneLoads(SceneObject& obj) { obj.world().dontDestroyOnLoad(obj); }

World::World(WorldServices services)
    : platform_(std::move(services.platform)), audio_(std::move(services.audio)) {
    assert(platform_ && audio_ && "a world needs a platform and an audio device");
    ClassWideGeneration::begin();
    // Room for a busy scene, so the per-frame lists do not first grow in the middle of play.
    constexpr size_t kExpected = 2048;
    behaviours_.reserve(kExpected);
    passSnapshot_.reserve(kExpected);
    pendingStart_.reserve(kExpected);
    startSnapshot_.reserve(kExpected);
    physics_ = makePhysics(*this);
    prefs_ = makePlayerPrefs(std::move(services.prefsStorage), log_, nullptr);
}

World::~World() {
    // Tear down the scene while the services still exist.
    while (!objects_.empty()) {
        SceneObject* root = nullptr;
        // The scan restarts for each root because destroying a tree compacts objects_, which would
        // invalidate an iterator held across the call. Each destroyed tree leaves objects_, so the
        // loop moves towards empty.
        for (auto& o : objects_)
            if (!o->transform().parent()) {
                root = o.get();
                break;
            }
        if (!root) break;
        destroyImmediate(*root);
    }
    freeGraveyard();
}

void World::setPrefsStorage(Owned<PrefsStorage> storage) {
    // The old preferences are passed in while prefs_ still owns them. The assignment releases them
    // only after makePlayerPrefs has returned.
    prefs_ = makePlayerPrefs(std::move(storage), log_, prefs_.get());
}

int32_t World::clockSeed() { return replay_.clockSeed(platformTickCount(*platform_)); }

// --- frame -------------------------------------------------------------------------------

void World::frame(float dt, float realDt) {
    // When the replay reports that it has driven the frame, this call neither records nor runs one
    // of its own.
    if (replay_.drive(*this, realDt)) return;
    replay_.recordFrame(*this, dt, realDt);
    runFrame(dt, realDt, true);
}

void World::runFrame(float dt, float realDt, bool draw) {
    inFrame_ = true;
    // The clamp comes before the time scale. With a maxDeltaTime of 0.1 and a scale of 2, a dt of
    // 0.5 becomes 0.1 and then a deltaTime of 0.2. A negative dt counts as zero, and the unscaled
    // clock below takes realDt without the upper limit.
    float clamped = std::clamp(dt, 0.0f, time_.maxDeltaTime);
    time_.deltaTime = time_.paused ? 0.0f : clamped * time_.timeScale;
    time_.unscaledDeltaTime = std::max(0.0f, realDt);
    time_.time += time_.deltaTime;
    time_.realtime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    // Time left over from a step carries into later frames. With a fixed step of 0.02, a frame of
    // 0.05 takes two steps and leaves 0.01 here. A paused frame adds nothing.
    physicsAccumulator_ += time_.deltaTime;
    // Tolerate float error so that 0.02 s frames take exactly one step each.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        stepPhysics(*physics_, time_.fixedDeltaTime);
        scheduler_.resumePhysics(time_);
    }

    input_.sample();
    runStartPass();
    runUpdatePass();
    scheduler_.resumeTimed(time_);
    // A hold of 2 skips the draw point in two frames, and the third draws. That third frame also
    // clears awaitingFirstDraw_, even when `draw` is false or no hook is set.
    if (heldFrames_ > 0) {
        --heldFrames_;
    } else {
        if (draw && drawHook_) drawHook_(*this);
        awaitingFirstDraw_ = false;
    }
    inFrame_ = false;
    // This has to come before freeGraveyard: pendingDestroy_ holds raw pointers, and an object in
    // it may already have died earlier in the frame. Its memory must still be there for the
    // isDestroyed check.
    processEndOfFrameDestroys();
    // Given unscaled time, so a paused or slowed game does not hold back the writing.
    writeChangedPrefs(*prefs_, time_.unscaledDeltaTime);
    if (!requestedScene_.empty()) {
        // The request is taken out before the load begins, so a loadScene call made while the new
        // scene is being built is kept for the end of the next frame instead of being cleared.
        std::string name = std::move(requestedScene_);
        requestedScene_.clear();
        doLoadScene(name);
    }
    freeGraveyard();
}

// Moves the queue into a snapshot before calling anything. A component that is enabled by one of
// these Start calls lands in the emptied pendingStart_ and waits for the next frame's pass.
void World::runStartPass() {
    if (pendingStart_.empty()) return;
    startSnapshot_.assign(pendingStart_.begin(), pendingStart_.end());
    pendingStart_.clear();
    // runsBefore is a total order (sequences are unique), so std::sort gives the stable
    // order without the temporary buffer std::stable_sort allocates.
    std::sort(startSnapshot_.begin(), startSnapshot_.end(), runsBefore);
    for (Component* c : startSnapshot_) {
        // Cleared even for entries that are then skipped. A component disabled before its Start
        // can so be queued again by refreshComponent when it is next enabled.
        c->queuedForStart_ = false;
        if (c->isDestroyed() || c->started_) continue;
        if (!c->inSceneEnabled_) continue;  // disabled again before its first frame
        c->started_ = true;
        c->Start();
    }
}

void World::runUpdatePass() {
    // Dead entries are dropped here, before the walk, and not at the moment of destruction, when a
    // pass might be using the list.
    if (behavioursDirty_) {
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                         [](Component* c) { return c->isDestroyed(); }),
                          behaviours_.end());
        behavioursDirty_ = false;
    }
    // Update may attach or clone components, which inserts into behaviours_ and can reallocate it,
    // so the walk uses a copy. The flags are read again for each entry because an earlier Update
    // may have destroyed or disabled a later one.
    passSnapshot_.assign(behaviours_.begin(), behaviours_.end());
    for (Component* c : passSnapshot_)
        if (!c->isDestroyed() && c->started_ && c->inSceneEnabled_) c->Update();
}

// --- objects -----------------------------------------------------------------------------

void World::registerObject(std::unique_ptr<SceneObject> obj) { objects_.push_back(std::move(obj)); }

// The template flag is inherited from the parent at creation, so anything built under a template
// stays out of the live scene.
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

SceneObject* World::clone(const SceneObject& original) {
    const Transform& t = original.transform();
    return clone(original, t.position(), t.rotation(), nullptr);
}

SceneObject* World::clone(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // 1. Copy the tree inactive-in-effect: objects and components exist, no calls yet.
    // The scratch lists are the world's, kept between clones so that cloning allocates nothing.
    CloneMap& map = cloneMap_;
    std::vector<Component*>& comps = cloneComponents_;
    map.clear();
    comps.clear();
    auto copyTree = [&](auto& self, const SceneObject& from, SceneObject* toParent) -> SceneObject* {
        // Created as a non-template even when the source is a template, which is how cloning a
        // template yields a live object.
        std::unique_ptr<SceneObject> obj(new SceneObject(*this, from.name_, false));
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
        // Each source object and component is paired with its copy. remapLinks runs only when the
        // whole tree has been copied, so a link to a part copied later can also be found in the
        // map.
        map.add(&from, to, sizeof(SceneObject));
        to->components_.reserve(from.components_.size());
        to->transform_.children_.reserve(from.transform_.children_.size());
        for (auto& c : from.components_) {
            if (c->isDestroyed()) continue;
            auto copy = c->clone();
            copy->owner_ = to;
            map.add(c.get(), copy.get(), c->storageSize());
            comps.push_back(copy.get());
            to->components_.push_back(std::move(copy));
        }
        for (Transform* ch : from.transform_.children_) self(self, ch->sceneObject(), to);
        return to;
    };
    // Hold the root back from activity while the tree is assembled.
    SceneObject* root = copyTree(copyTree, original, nullptr);
    bool rootActive = root->activeSelf_;
    root->activeSelf_ = false;
    for (Component* copy : comps) copy->remapLinks(map);
    if (parent) {
        root->transform_.parent_ = parent;
        parent->children_.push_back(&root->transform_);
    }
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    // 2. Register components, then bring the tree to life if it is active in the scene.
    for (Component* copy : comps) {
        // comps was filled parent first, so a parent's components get lower sequence numbers than
        // its children's and run earlier at equal execution order.
        copy->sequence_ = nextSequence_++;
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), copy, runsBefore), copy);
    }
    // The root gets its own flag back only after links, placement and registration are complete,
    // so the first component call sees a finished tree. An inactive clone gets no calls here.
    root->activeSelf_ = rootActive;
    if (root->activeInHierarchy()) root->refreshActivity();
    return root;
}

void World::onComponentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), &c, runsBefore), &c);
    refreshComponent(c);
}

// Compares the state a component should have with inSceneEnabled_ and makes calls only on a
// change, so repeated calls are harmless. Awake depends on the object being active, not on the
// component's own enabled flag, and runs once.
void World::refreshComponent(Component& c) {
    if (c.isDestroyed()) return;
    bool want = c.owner_->activeInHierarchy() && c.enabled_;
    bool objectActive = c.owner_->activeInHierarchy();
    if (objectActive && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.isDestroyed()) return;
        // Awake may have switched off the component or its object, so the wanted state is worked
        // out again.
        want = c.owner_->activeInHierarchy() && c.enabled_;
    }
    if (want == c.inSceneEnabled_) return;
    // Set before OnEnable or OnDisable runs, so a refresh triggered from inside that call compares
    // against the new state and does not repeat it.
    c.inSceneEnabled_ = want;
    if (want) {
        listEnabled(c);
        c.OnEnable();
        if (!c.started_ && !c.queuedForStart_ && !c.isDestroyed()) {
            c.queuedForStart_ = true;
            pendingStart_.push_back(&c);
        }
    } else {
        unlistEnabled(c);
        c.OnDisable();
        scheduler_.stopAll(&c);
    }
}

void World::listEnabled(Component& c) {
    const size_t slot = c.typeSlot();
    if (slot >= enabled_.size()) {
        enabled_.resize(slot + 1);
        enabled_[slot].reserve(kEnabledPerType);
    }
    enabled_[slot].push_back(&c);
}

void World::unlistEnabled(Component& c) {
    auto& list = enabled_[c.typeSlot()];
    auto it = std::find(list.begin(), list.end(), &c);
    // Erasing shifts the later entries down instead of swapping in the last one, which preserves
    // the list's order.
    if (it != list.end()) list.erase(it);
}

void World::destroy(SceneObject& obj) {
    if (obj.pendingDestroy_ || obj.isDestroyed()) return;
    // The flag keeps an object from being queued twice. The object stays fully alive until the end
    // of the frame.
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
    // Parents are visited before their children here, while `finish` below goes children first.
    // Both loops use an index and read the size each time, because the calls they make may add to
    // these lists.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.isDestroyed()) continue;
            if (c.inSceneEnabled_) {
                c.inSceneEnabled_ = false;
                unlistEnabled(c);
                c.OnDisable();
            }
            scheduler_.stopAll(&c);
        }
        for (size_t i = 0; i < o.transform_.children_.size(); ++i)
            self(self, o.transform_.children_[i]->sceneObject());
    };
    // An inactive tree gets no disable calls; `finish` still stops its routines.
    if (wasActive) visit(visit, obj);
    // Detached only now, so disable calls still see world positions.
    obj.transform_.detachRaw();
    auto finish = [&](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o.transform_.children_.size(); ++i)
            self(self, o.transform_.children_[i]->sceneObject());
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.isDestroyed()) continue;
            scheduler_.stopAll(&c);
            // A component whose object was never active has had no Awake, and so gets no OnDestroy
            // either.
            if (c.awoken_) c.OnDestroy();
            // Stopped a second time because OnDestroy itself may have started a routine.
            scheduler_.stopAll(&c);
            c.markDestroyed();
        }
        o.markDestroyed();
    };
    finish(finish, obj);
    behavioursDirty_ = true;
    // Move the dead objects' memory to the graveyard, freed after the frame's passes; the
    // living keep their order, compacted in place (std::stable_partition would allocate).
    size_t kept = 0;
    // `kept` counts survivors, and only living objects advance it. For A, dead B, C: A stays in
    // place, B goes to the graveyard, and C at index 2 moves to index 1, leaving `kept` at 2 for
    // the resize. The index test avoids moving a pointer onto itself.
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->isDestroyed())
            graveyard_.push_back(std::move(objects_[i]));
        else if (i != kept++)
            objects_[kept - 1] = std::move(objects_[i]);
    }
    objects_.resize(kept);
}

void World::processEndOfFrameDestroys() {
    // The size is read on each turn, so objects marked by destroy calls during this loop are
    // destroyed in the same pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        SceneObject* o = pendingDestroy_[i];
        if (!o->isDestroyed()) destroyImmediate(*o);
    }
    pendingDestroy_.clear();
}

// Removes the raw pointers to dead components from the update and start lists before their memory
// goes. It must not run while a pass is walking its snapshot, since both snapshots are cleared.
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
    // The mark goes on the root because scene loading tests only roots, so the whole tree around
    // `obj` survives.
    obj.transform().root()->sceneObject().dontDestroyOnLoad_ = true;
}

SceneObject* World::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// --- scenes ------------------------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = {std::move(builder)};
}

void World::registerScene(const std::string& name, std::vector<SceneBuilder> steps) {
    scenes_[name] = std::move(steps);
}

std::vector<std::function<void()>> World::sceneLoadSteps(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log_.error("no scene named " + name);
        return {};
    }
    std::vector<std::function<void()>> steps{[this, name] { beginSceneLoad(name); }};
    // Each step holds its own copy of the builder, so registering the name again does not alter
    // steps already handed out. A scene with three builders gives five steps, counting the begin
    // and end.
    for (const SceneBuilder& build : it->second) steps.push_back([this, build] { build(*this); });
    steps.push_back([this, name] { endSceneLoad(name); });
    return steps;
}

// Only the latest request in a frame counts, and an unknown name is logged when the load is
// attempted.
void World::loadScene(const std::string& name) { requestedScene_ = name; }

void World::loadSceneNow(const std::string& name) { doLoadScene(name); }

void World::doLoadScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log_.error("no scene named " + name);
        return;
    }
    beginSceneLoad(name);
    for (const SceneBuilder& build : it->second) build(*this);
    endSceneLoad(name);
}

void World::beginSceneLoad(const std::string& name) {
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
    // Reset before the build steps run, so a hold asked for by a builder remains in force while
    // one left from the previous scene does not.
    heldFrames_ = 0;
    awaitingFirstDraw_ = true;
    replay_.beginScene(*this, name);
}

void World::endSceneLoad(const std::string& name) {
    // Done after the build steps because the reservation is measured from the templates they
    // created.
    reserveForClones();
    sceneLoaded.raise(name);
}

// --- storage for the scene's clones -----------------------------------------------------

namespace {
/// Room for this many clones of every template of a scene: the pools of a long run grow
/// to about this (the track's segments, the cars of one template, a ground of each kind).
constexpr size_t kClonesPerTemplate = 8;
/// A liveness token's control block, rounded to its size class.
constexpr size_t kTokenBytes = 32;
/// Coroutine frames of the routines running at once.
constexpr size_t kRoutineBytes = 256 * 1024;

struct TemplateNeeds {
    /// Objects and components of the largest template, for the clone's scratch lists.
    size_t largestTree = 0;
    size_t objects = 0;
    size_t components = 0;
    size_t colliders = 0;
    size_t bytes = 0;
};

// Adds one object and, recursively, its children to the totals. The two pointer lists are counted
// because clone reserves them at exactly these sizes for each copied object.
void addNeeds(const SceneObject& obj, TemplateNeeds& needs, std::vector<size_t>& perType) {
    ++needs.objects;
    needs.bytes += ObjectStorage::rounded(sizeof(SceneObject)) + kTokenBytes +
                   ObjectStorage::rounded(obj.components().size() * sizeof(void*)) +
                   ObjectStorage::rounded(obj.transform().children().size() * sizeof(void*));
    for (const auto& c : obj.components()) {
        ++needs.components;
        if (isCollider(*c)) ++needs.colliders;
        needs.bytes += ObjectStorage::rounded(c->storageSize()) + kTokenBytes;
        if (c->typeSlot() >= perType.size()) perType.resize(c->typeSlot() + 1);
        ++perType[c->typeSlot()];
    }
    for (const Transform* child : obj.transform().children()) addNeeds(child->sceneObject(), needs, perType);
}
}  // namespace

void World::reserveForClones() {
    TemplateNeeds needs;
    std::vector<size_t> perType;
    for (const auto& o : objects_) {
        // Only template roots are taken, since addNeeds descends to the children and would
        // otherwise count them twice.
        if (!o->isTemplate() || o->transform().parent()) continue;
        const size_t before = needs.objects + needs.components;
        addNeeds(*o, needs, perType);
        // The totals run across all templates, so one tree's size is the difference. Trees of 8
        // and 4 entries leave largestTree at 8, enough because the scratch lists are cleared for
        // each clone.
        needs.largestTree = std::max(needs.largestTree, needs.objects + needs.components - before);
    }
    cloneMap_.reserve(needs.largestTree);
    cloneComponents_.reserve(needs.largestTree);
    pendingDestroy_.reserve(needs.objects * kClonesPerTemplate);
    const size_t k = kClonesPerTemplate;
    ObjectStorage::reserve(needs.bytes * k + kRoutineBytes);
    objects_.reserve(objects_.size() + needs.objects * k);
    graveyard_.reserve(needs.objects * k);
    scheduler_.reserve(needs.components * k);
    reservePhysics(*physics_, needs.colliders * k);
    const size_t components = behaviours_.size() + needs.components * k;
    for (auto* list : {&behaviours_, &passSnapshot_, &pendingStart_, &startSnapshot_})
        list->reserve(components);
    if (perType.size() > enabled_.size()) enabled_.resize(perType.size());
    // Three template components of a type with 10 already enabled need 10 + 3 * 8 = 34 places, so
    // the minimum of 256 applies; 40 with none enabled need 320.
    for (size_t slot = 0; slot < perType.size(); ++slot)
        enabled_[slot].reserve(std::max(kEnabledPerType, enabled_[slot].size() + perType[slot] * k));
}

}  // namespace weave
