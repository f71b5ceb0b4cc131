// Thirty minutes of game time on the real gameplay scene, headless at 60 frames a second,
// with a scripted driver that holds the pointer throughout and steers away from the
// nearest car ahead; a game over restarts the scene. Reports the frame cost, heap
// allocations per frame once a run has played its first minute, the pool sizes, and how
// many scene objects were destroyed or created in the steady part of a run. Pools that
// still grow or a steady frame that allocates fail the benchmark.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/ClassState.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {

constexpr double kSoakSeconds = 30 * 60;
constexpr float kFps = 60;
/// Game time of a run after which its frames must allocate nothing, seconds.
constexpr double kWarmUpSeconds = 60;
/// How far ahead, world units, the driver looks for cars.
constexpr float kLookAhead = 45;
/// Half the width, world units, within which a car ahead is in the way.
constexpr float kCarHalfWidth = 2.6f;

/// Steers by holding one half of the screen at a time, never lifting the finger.
class Driver {
public:
    explicit Driver(weave::HeadlessBackend& backend) : backend_(backend) {}

    void drive(const GameManager& game, const PlayerController& player, float roadHalfWidth) {
        const Vec3 p = player.transform().position();
        float targetX = 0;
        if (const CarController* car = nearestCarAhead(game, p)) {
            const float carX = car->transform().position().x;
            // Pass on the side with more room.
            targetX = carX > p.x || (carX == p.x && carX > 0) ? carX - 2 * kCarHalfWidth - 1 : carX + 2 * kCarHalfWidth + 1;
        }
        targetX = std::clamp(targetX, -roadHalfWidth + 2.5f, roadHalfWidth - 2.5f);
        const float yaw = normalisedYaw(player);
        const float wantedYaw = std::clamp((targetX - p.x) * 6.0f, -25.0f, 25.0f);
        const bool right = yaw < wantedYaw;
        if (!held_) {
            right ? backend_.holdRight() : backend_.holdLeft();
            held_ = true;
        } else {
            backend_.pointerMove(right ? 0.75f : 0.25f, 0.5f);
        }
    }
    void lift() {
        if (held_) backend_.pointerUp();
        held_ = false;
    }

private:
    static float normalisedYaw(const PlayerController& player) {
        const float y = player.transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    static const CarController* nearestCarAhead(const GameManager& game, Vec3 p) {
        const CarController* best = nullptr;
        float bestDz = kLookAhead;
        for (const CarController* car : game.listCarControl) {
            if (!car->sceneObject().activeInHierarchy() || car->isImpact) continue;
            const Vec3 c = car->transform().position();
            const float dz = c.z - p.z;
            if (dz < -1 || dz > bestDz || std::fabs(c.x - p.x) > 3 * kCarHalfWidth) continue;
            best = car;
            bestDz = dz;
        }
        return best;
    }

    weave::HeadlessBackend& backend_;
    bool held_ = false;
};

/// Half the road's width: the distance from the middle to the side walls.
float roadHalfWidth(weave::World& world) {
    float half = 6;
    world.forEachObject([&](weave::SceneObject& o) {
        if (o.compareTag("LeftWall") || o.compareTag("RightWall"))
            half = std::max(half, std::fabs(o.transform().position().x));
    });
    return half;
}

struct PoolSizes {
    size_t paths = 0, cars = 0, leftLamps = 0, rightLamps = 0, moneyPacks = 0, healthPacks = 0,
           burning = 0, moneyBursts = 0, grounds = 0;
    static PoolSizes of(const GameManager& g) {
        PoolSizes s{g.listPathControl.size(), g.listCarControl.size(), g.listLeftLamp.size(),
                    g.listRightLamp.size(), g.listMoneyPack.size(), g.listHealthPack.size(),
                    g.listCarBurningParticle.size(), g.listMoneyExplodeParticle.size(), 0};
        for (const EnvironmentData& e : g.listEnvironment) s.grounds += e.listLeftGround.size() + e.listRightGround.size();
        return s;
    }
    size_t total() const {
        return paths + cars + leftLamps + rightLamps + moneyPacks + healthPacks + burning + moneyBursts + grounds;
    }
    void takeMax(const PoolSizes& o) {
        paths = std::max(paths, o.paths);
        cars = std::max(cars, o.cars);
        leftLamps = std::max(leftLamps, o.leftLamps);
        rightLamps = std::max(rightLamps, o.rightLamps);
        moneyPacks = std::max(moneyPacks, o.moneyPacks);
        healthPacks = std::max(healthPacks, o.healthPacks);
        burning = std::max(burning, o.burning);
        moneyBursts = std::max(moneyBursts, o.moneyBursts);
        grounds = std::max(grounds, o.grounds);
    }
};

struct SoakResult {
    uint64_t frames = 0, steadyFrames = 0, steadyAllocations = 0;
    uint64_t runs = 0, steadyDestroyed = 0, steadyCreated = 0, poolGrowthInSteadyState = 0;
    double longestRunSeconds = 0, worstFrameMicros = 0, totalFrameSeconds = 0;
    PoolSizes pools;
};

/// Liveness tokens of every object in the scene, to tell later which were destroyed.
std::vector<std::shared_ptr<bool>> snapshotObjects(weave::World& world) {
    std::vector<std::shared_ptr<bool>> tokens;
    world.forEachObject([&](weave::SceneObject& o) { tokens.push_back(o.lifeToken()); });
    return tokens;
}

size_t countDestroyed(const std::vector<std::shared_ptr<bool>>& tokens) {
    return static_cast<size_t>(std::count_if(tokens.begin(), tokens.end(), [](const auto& t) { return !*t; }));
}

SoakResult soak() {
    weave::resetClassState();
    weave::HeadlessBackend backend(kFps);
    weave::World& world = backend.world();
    world.log().setEcho(false);
    registerScenes(world);
    world.loadSceneNow("Gameplay");
    backend.step();
    if (GameManager* g = GameManager::Instance()) g->PlayingGame();

    SoakResult r;
    Driver driver(backend);
    double runStart = world.time().time;
    bool steady = false, reloading = false;
    std::vector<std::shared_ptr<bool>> steadyObjects;
    size_t steadyObjectCount = 0;
    PoolSizes steadyPools;
    float halfWidth = roadHalfWidth(world);

    auto finishRun = [&] {
        if (steady) {
            r.steadyDestroyed += countDestroyed(steadyObjects);
            r.steadyCreated += world.objectCount() > steadyObjectCount ? world.objectCount() - steadyObjectCount : 0;
        }
        r.longestRunSeconds = std::max(r.longestRunSeconds, world.time().time - runStart);
        if (GameManager* g = GameManager::Instance()) r.pools.takeMax(PoolSizes::of(*g));
        ++r.runs;
    };

    const auto frames = static_cast<uint64_t>(kSoakSeconds * kFps);
    for (uint64_t f = 0; f < frames; ++f) {
        GameManager* game = GameManager::Instance();
        PlayerController* player = PlayerController::Instance();
        if (!reloading && game && game->GameState() == GameState::GameOver) {
            // Restart as the game-over screen's button does; the reload frame is not measured.
            finishRun();
            driver.lift();
            world.loadScene("Gameplay");
            reloading = true;
            steady = false;
        }
        if (!reloading && game && player && game->GameState() == GameState::Playing) driver.drive(*game, *player, halfWidth);

        const bool measured = steady && !reloading;
        bench::AllocationScope allocs;
        const auto t0 = std::chrono::steady_clock::now();
        backend.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++r.frames;
        r.totalFrameSeconds += seconds;
        r.worstFrameMicros = std::max(r.worstFrameMicros, seconds * 1e6);
        if (measured) {
            ++r.steadyFrames;
            r.steadyAllocations += allocs.count();
        }

        if (reloading) {
            // Loaded at the end of the step: a new run begins (it plays at once after a game over).
            reloading = false;
            runStart = world.time().time;
            halfWidth = roadHalfWidth(world);
            continue;
        }
        game = GameManager::Instance();
        if (!steady && game && world.time().time - runStart >= kWarmUpSeconds) {
            steady = true;
            steadyObjects = snapshotObjects(world);
            steadyObjectCount = world.objectCount();
            steadyPools = PoolSizes::of(*game);
        } else if (steady && game && PoolSizes::of(*game).total() != steadyPools.total()) {
            ++r.poolGrowthInSteadyState;
            steadyPools = PoolSizes::of(*game);
        }
    }
    finishRun();
    return r;
}

void BM_Soak30Minutes(benchmark::State& state) {
    SoakResult r;
    for (auto _ : state) r = soak();
    state.counters["frames"] = static_cast<double>(r.frames);
    state.counters["runs"] = static_cast<double>(r.runs);
    state.counters["longest_run_s"] = r.longestRunSeconds;
    state.counters["frame_us_mean"] = r.frames ? r.totalFrameSeconds * 1e6 / static_cast<double>(r.frames) : 0;
    state.counters["frame_us_worst"] = r.worstFrameMicros;
    state.counters["steady_frames"] = static_cast<double>(r.steadyFrames);
    state.counters["steady_allocs_per_frame"] =
        r.steadyFrames ? static_cast<double>(r.steadyAllocations) / static_cast<double>(r.steadyFrames) : 0;
    state.counters["steady_destroyed"] = static_cast<double>(r.steadyDestroyed);
    state.counters["steady_created"] = static_cast<double>(r.steadyCreated);
    state.counters["steady_pool_growths"] = static_cast<double>(r.poolGrowthInSteadyState);
    state.counters["pool_paths"] = static_cast<double>(r.pools.paths);
    state.counters["pool_cars"] = static_cast<double>(r.pools.cars);
    state.counters["pool_lamps"] = static_cast<double>(r.pools.leftLamps + r.pools.rightLamps);
    state.counters["pool_money"] = static_cast<double>(r.pools.moneyPacks);
    state.counters["pool_health"] = static_cast<double>(r.pools.healthPacks);
    state.counters["pool_burning"] = static_cast<double>(r.pools.burning);
    state.counters["pool_bursts"] = static_cast<double>(r.pools.moneyBursts);
    state.counters["pool_grounds"] = static_cast<double>(r.pools.grounds);
    if (r.steadyFrames == 0) state.SkipWithError("no run lasted past its first minute");
    else if (r.steadyAllocations != 0) state.SkipWithError("steady frames allocated");
    else if (r.poolGrowthInSteadyState != 0 || r.steadyDestroyed != 0) state.SkipWithError("pools grew or objects died in steady play");
}
BENCHMARK(BM_Soak30Minutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
