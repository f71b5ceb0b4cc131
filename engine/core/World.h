#pragma once
// The world: every scene object, the frame loop and the engine's services. It is the one
// owner of the scene's state: it keeps the enabled components of each class (the camera,
// lights, canvases and renderers are found there, not by searching), and a new world starts
// a new generation of class-wide state (ClassWide.h), so it is a fresh start.
//
// One frame(dt), called by every backend, runs in this order:
//   1. advance the clocks (dt clamped to Time::maxDeltaTime)
//   2. the physics steps due at the fixed step, each delivering trigger contacts and then
//      resuming routines that wait for a physics step
//   3. sample input
//   4. Start of every component enabled since the last pass, then Update of every started
//      component, in execution order, over the list as it stood when the pass began
//   5. resume routines whose frame or time wait is over
//   6. draw
//   7. destroy what was marked for the end of the frame
//   8. write changed preferences
//   9. load a requested scene
// Nothing here blocks or loops on its own, so the same code runs headless, in a window
// and in the browser.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RunReplay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldServices.h"

namespace weave {

class World {
public:
    /// A world with the given platform (headless when none), audio device (a recording,
    /// silent one when none) and the preference store in the platform's data folder.
    /// Defined with the headless backend (engine/backends/headless/WorldDefaults.cpp), so
    /// that a build which hands over its own services links none of these defaults.
    explicit World(Owned<Platform> platform = nullptr, Owned<AudioDevice> audio = nullptr);
    /// A world over the services given. The platform and the device may not be null; a
    /// null store holds nothing and saves nowhere.
    explicit World(WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frame -------------------------------------------------------------------------
    void frame(float dt) { frame(dt, dt); }
    void frame(float dt, float realDt);
    /// Called at the draw point of each frame (the renderer of a windowed backend).
    void setDrawHook(std::function<void(World&)> hook) { drawHook_ = std::move(hook); }
    /// A scene that lays out what it shows over its first frames asks, as it is built, that
    /// they go undrawn: the screen keeps its last picture (the page its loading bar) until
    /// the scene stands whole. Every frame runs as before; only the draw point is skipped.
    void holdDrawing(int frames) { heldFrames_ = std::max(0, frames); }
    /// True from a scene's load until its first frame that is drawn has run: a backend runs
    /// the held frames back to back instead of resting between them.
    bool awaitingFirstDraw() const { return awaitingFirstDraw_; }

    // --- objects -----------------------------------------------------------------------
    /// A new active object in the scene; under a template parent it becomes part of that
    /// template.
    SceneObject* createObject(std::string name, Transform* parent = nullptr);
    /// A template: kept outside the scene, never called, only cloned.
    SceneObject* createTemplate(std::string name);
    /// Deep copy of `original`'s tree with its components' fields, placed at `position`
    /// with `rotation` under `parent`. Created and enabled before this returns when the
    /// clone is active in the scene.
    SceneObject* clone(const SceneObject& original, Vec3 position, Quat rotation,
                       Transform* parent = nullptr);
    SceneObject* clone(const SceneObject& original);
    /// Destroys at the end of the frame.
    void destroy(SceneObject& obj);
    /// Destroys at once: disable and destroy calls run inside this call.
    void destroyImmediate(SceneObject& obj);
    void dontDestroyOnLoad(SceneObject& obj);

    /// First object active in the scene with this name.
    SceneObject* find(const std::string& name) const;
    /// Every object in the scene (not templates), in creation order.
    template <class F>
    void forEachObject(F&& f) const {
        for (auto& o : objects_)
            if (!o->isTemplate() && !o->isDestroyed()) f(*o);
    }
    /// Every template's root, in creation order.
    template <class F>
    void forEachTemplate(F&& f) const {
        for (auto& o : objects_)
            if (o->isTemplate() && !o->isDestroyed() && !o->transform().parent()) f(*o);
    }
    size_t objectCount() const { return objects_.size(); }

    // --- enabled components ------------------------------------------------------------
    /// The enabled components of class T (exactly T), in the order they were enabled; kept
    /// as the lifecycle enables and disables them, so nothing searches the scene. A view:
    /// valid until a component of T is next enabled or disabled.
    template <class T>
    using EnabledList = weave::EnabledList<T>;
    template <class T>
    EnabledList<T> enabled() const {
        const size_t slot = componentTypeSlot<T>();
        return EnabledList<T>(slot < enabled_.size() ? &enabled_[slot] : nullptr);
    }
    /// Reorders the enabled list of class T (a draw order); `before` must be a strict order.
    template <class T, class Less>
    void sortEnabled(Less before) {
        const size_t slot = componentTypeSlot<T>();
        if (slot >= enabled_.size()) return;
        std::sort(enabled_[slot].begin(), enabled_[slot].end(), [&](const Component* a, const Component* b) {
            return before(static_cast<const T*>(a), static_cast<const T*>(b));
        });
    }

    // --- scenes ------------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    /// A scene built in steps, run in order as it loads.
    void registerScene(const std::string& name, std::vector<SceneBuilder> steps);
    /// Loads at the end of the current frame.
    void loadScene(const std::string& name);
    /// Loads at once (backends use it for the first scene).
    void loadSceneNow(const std::string& name);
    /// loadSceneNow() as steps to run in order with no frame between them, for a start that
    /// lets the page answer taps between its tasks: the current scene's end, each of the
    /// scene's build steps, and its being loaded. Empty (and logged) for an unknown name.
    std::vector<std::function<void()>> sceneLoadSteps(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    /// Raised after a scene was built.
    Event<const std::string&> sceneLoaded;

    // --- services ----------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Physics& physics() { return *physics_; }
    PlayerPrefs& prefs() { return *prefs_; }
    Platform& platform() { return *platform_; }
    AudioDevice& audio() { return *audio_; }
    RoutineScheduler& routines() { return scheduler_; }
    /// The run's recording and its replay.
    RunReplay& replay() { return replay_; }
    /// A seed from the device's millisecond tick count, as a recorded run repeats it.
    int32_t clockSeed();
    /// Replaces where preferences live (the web keeps them in local storage).
    void setPrefsStorage(Owned<PrefsStorage> storage);

    /// The world's one T: state of the game's own that belongs to a world rather than to a
    /// scene (a cache of what its scenes build, settings its scenes are built with). Made on
    /// first use, destroyed with the world, so a new world starts without it.
    template <class T>
    T& keep() {
        for (const Kept& k : kept_)
            if (k.type == &keptType<T>) return *static_cast<T*>(k.object.get());
        auto object = std::make_shared<T>();
        T& made = *object;
        kept_.push_back({&keptType<T>, std::move(object)});
        return made;
    }

private:
    friend class Component;
    friend class SceneObject;
    friend class RunReplay;

    /// One frame as the header above lists it; `draw` false leaves out the draw hook.
    void runFrame(float dt, float realDt, bool draw);
    /// Per-frame pass order: execution order, then creation order.
    static bool runsBefore(const Component* a, const Component* b);
    void registerObject(std::unique_ptr<SceneObject> obj);
    void onComponentAttached(Component& c);
    /// Enable or disable calls for one component to match its object's activity.
    void refreshComponent(Component& c);
    void listEnabled(Component& c);
    void unlistEnabled(Component& c);
    void destroyTree(SceneObject& obj);
    void runStartPass();
    void runUpdatePass();
    void processEndOfFrameDestroys();
    void freeGraveyard();
    void doLoadScene(const std::string& name);
    /// The current scene's end, before the first build step of `name`.
    void beginSceneLoad(const std::string& name);
    /// After the last build step.
    void endSceneLoad(const std::string& name);
    /// Reserves what cloning the scene's templates will take, so pools grow without the heap.
    void reserveForClones();

    Owned<Platform> platform_;
    Owned<AudioDevice> audio_;
    Time time_;
    Random random_;
    Log log_;
    Input input_;
    RoutineScheduler scheduler_;
    RunReplay replay_;
    Owned<Physics> physics_;
    Owned<PlayerPrefs> prefs_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<Component*> behaviours_;  // sorted by execution order, then sequence
    std::vector<Component*> passSnapshot_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startSnapshot_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<std::vector<Component*>> enabled_;  // by component type slot
    CloneMap cloneMap_;
    std::vector<Component*> cloneComponents_;
    bool behavioursDirty_ = false;
    /// Inside runFrame: what happens now is part of a frame, not between two.
    bool inFrame_ = false;
    uint64_t nextSequence_ = 1;
    double physicsAccumulator_ = 0;

    std::unordered_map<std::string, std::vector<SceneBuilder>> scenes_;
    std::string activeScene_;
    std::string requestedScene_;
    std::function<void(World&)> drawHook_;
    int heldFrames_ = 0;
    bool awaitingFirstDraw_ = true;

    /// One address per kept type, standing for it.
    template <class T>
    static constexpr char keptType = 0;
    struct Kept {
        const void* type;
        std::shared_ptr<void> object;
    };
    std::vector<Kept> kept_;
};

}  // namespace weave
