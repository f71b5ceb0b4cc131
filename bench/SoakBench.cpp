// Thirty minutes of game time on the real gameplay scene, headless at 60 frames a second,
// with a scripted driver that holds the pointer throughout and steers for the line across
// the road whose next car is farthest ahead. At every other run's first death it takes the
// revive offer, watches the video to its end and closes it; otherwise it lets the offer run
// out, waits for the game-over screen and presses its Restart button, as a player does.
// Reports the frame cost, the largest pool sizes, and the heap allocations of steady play
// (a run after its first minute, until the vehicle dies), split by what the frame did: a
// pool grew, a stored value was written, or neither. Every frame that neither loads a scene
// nor starts one (its Start pass) is counted too, whatever the state: play, the frame a run
// ends on, the revive offer and its video, and the game-over screen (its screenshot and
// synced save). Pools clone into storage reserved when the scene was built, and the store,
// the ad network, the sound device, the music track and the screenshot take theirs at load,
// so none of those frames allocates. An allocation in any of them, or an object destroyed
// in steady play, fails the benchmark; the figures are printed either way.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/scenes/Scenes.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DataController.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {

constexpr double kSoakSeconds = 30 * 60;
constexpr float kFps = 60;
/// Game time of a run after which its frames must allocate nothing, seconds.
constexpr double kWarmUpSeconds = 60;
/// How far ahead, world units, the driver looks for cars.
constexpr float kLookAhead = 200;
/// Sideways distance, world units, at which a car ahead is out of the vehicle's way (a
/// turned vehicle's box is wider than its body).
constexpr float kPassingGap = 2.9f;
/// Lines across the road the driver chooses between, kLineStep apart around the middle.
constexpr int kLines = 29;
constexpr float kLineStep = 0.25f;
/// Sideways room, world units, the driver keeps from the side walls: a turned vehicle's
/// box reaches farther than its body.
constexpr float kWallRoom = 2.2f;
/// Degrees of yaw the driver asks for per world unit it is off its line: gentle enough that
/// the swing back from a turn does not carry it past the line.
constexpr float kYawPerUnit = 3;

/// Steers by holding one half of the screen at a time, never lifting the finger: the
/// vehicle heads for the line across the road whose next car is farthest ahead.
class Driver {
public:
    explicit Driver(weave::HeadlessBackend& backend) : backend_(backend) {}

    void drive(const GameManager& game, const PlayerController& player, float roadHalfWidth) {
        const Vec3 p = player.transform().position();
        const float edge = std::min(roadHalfWidth - kWallRoom, kLineStep * (kLines / 2));
        // Clearance of every line across the road, then of the sweep from here to each line.
        std::array<float, kLines> clearance{};
        int here = 0;
        for (int i = 0; i < kLines; ++i) {
            const float x = lineX(i);
            clearance[static_cast<size_t>(i)] = std::fabs(x) <= edge + 1e-3f ? clearanceAt(game, p, x) : -1;
            if (std::fabs(x - p.x) < std::fabs(lineX(here) - p.x)) here = i;
        }
        // A line is worth heading for when every line on the way is crossed before the car in
        // it arrives; otherwise the least late way out is taken.
        const float closing = std::max(player.MovingSpeed, 1.0f);
        const float sideways = closing * std::sin(25 * weave::kDeg2Rad) * 0.7f;
        auto slack = [&](int j) {
            return clearance[static_cast<size_t>(j)] / closing - std::fabs(lineX(j) - p.x) / sideways;
        };
        int best = here;
        float bestScore = -1e9f;
        for (int i = 0; i < kLines; ++i) {
            if (clearance[static_cast<size_t>(i)] < 0) continue;
            float path = slack(i);
            for (int j = std::min(i, here); j <= std::max(i, here); ++j) path = std::min(path, slack(j));
            const float score = path > 0 ? clearance[static_cast<size_t>(i)] : path;
            // Better by a clear margin, or as good and nearer.
            if (score > bestScore + 2 ||
                (score > bestScore - 2 && std::abs(i - here) < std::abs(best - here))) {
                best = i;
                bestScore = score;
            }
        }
        const float wantedYaw = std::clamp((lineX(best) - p.x) * kYawPerUnit, -25.0f, 25.0f);
        const bool right = normalisedYaw(player) < wantedYaw;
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
    static float lineX(int i) { return static_cast<float>(i - kLines / 2) * kLineStep; }
    static float normalisedYaw(const PlayerController& player) {
        const float y = player.transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    /// How far ahead the first car in the way of a vehicle at sideways position `x` is.
    static float clearanceAt(const GameManager& game, Vec3 p, float x) {
        float nearest = kLookAhead;
        for (const CarController* car : game.listCarControl) {
            if (!car->sceneObject().activeInHierarchy() || car->isImpact) continue;
            const Vec3 c = car->transform().position();
            const float dz = c.z - p.z;
            if (dz < -4 || std::fabs(c.x - x) > kPassingGap) continue;
            nearest = std::min(nearest, std::max(dz, 0.0f));
        }
        return nearest;
    }

    weave::HeadlessBackend& backend_;
    bool held_ = false;
};

/// Half the road's width: the distance from the middle to the side walls' centres.
float roadHalfWidth(weave::World& world) {
    float half = 0;
    world.forEachObject([&](weave::SceneObject& o) {
        if (o.compareTag("LeftWall") || o.compareTag("RightWall"))
            half = std::max(half, std::fabs(o.transform().position().x));
    });
    return half > 0 ? half : 6.0f;
}

struct PoolSizes {
    size_t paths = 0, cars = 0, leftLamps = 0, rightLamps = 0, moneyPacks = 0, healthPacks = 0, burning = 0,
           moneyBursts = 0, grounds = 0;
    static PoolSizes of(const GameManager& g) {
        PoolSizes s{g.listPathControl.size(),
                    g.listCarControl.size(),
                    g.listLeftLamp.size(),
                    g.listRightLamp.size(),
                    g.listMoneyPack.size(),
                    g.listHealthPack.size(),
                    g.listCarBurningParticle.size(),
                    g.listMoneyExplodeParticle.size(),
                    0};
        for (const EnvironmentData& e : g.listEnvironment)
            s.grounds += e.listLeftGround.size() + e.listRightGround.size();
        return s;
    }
    size_t total() const {
        return paths + cars + leftLamps + rightLamps + moneyPacks + healthPacks + burning + moneyBursts +
               grounds;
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

/// What thirty minutes of play showed. "Steady" frames are those of a run after its first
/// minute, the frame of a reload excluded; they are split by what happened in them.
struct SoakResult {
    uint64_t frames = 0, runs = 0;
    /// Frames that loaded a scene (each followed by one that starts it).
    uint64_t loadFrames = 0;
    /// Revives taken: a video watched to its end and closed.
    uint64_t revives = 0;
    /// Frames of play (state Playing) that neither load nor start a scene, from a run's
    /// first frame on.
    uint64_t playFrames = 0, playAllocations = 0;
    /// Every frame that neither loads nor starts a scene, whatever the state, split into the
    /// frame a run ends on (play before it, not after), and those of the revive offer and of
    /// the game-over screen.
    uint64_t betweenLoadFrames = 0, betweenLoadAllocations = 0;
    uint64_t endFrames = 0, endAllocations = 0;
    uint64_t reviveFrames = 0, reviveAllocations = 0;
    uint64_t gameOverFrames = 0, gameOverAllocations = 0;
    double frameSeconds = 0, worstFrameMicros = 0, longestRunSeconds = 0;
    uint64_t steadyFrames = 0;
    double steadyFrameSeconds = 0, worstSteadyFrameMicros = 0;
    /// A pool cloned a new object.
    uint64_t growthFrames = 0, growthAllocations = 0;
    /// A stored value changed (a best score beaten, coins collected): the store writes it out.
    uint64_t storeFrames = 0, storeAllocations = 0;
    /// Neither.
    uint64_t quietFrames = 0, quietAllocations = 0;
    /// Objects present at a run's first minute that were gone at its end.
    uint64_t destroyed = 0;
    /// Trail pairs made in steady play (after a wall contact; the driver never lifts).
    uint64_t trailPairs = 0;
    /// Latest time into a run, seconds, at which a pool grew.
    double lastGrowthSeconds = 0;
    PoolSizes pools;
};

/// Liveness tokens of every object in the scene, to tell later which were destroyed.
std::vector<std::shared_ptr<bool>> snapshotObjects(weave::World& world) {
    std::vector<std::shared_ptr<bool>> tokens;
    world.forEachObject([&](weave::SceneObject& o) { tokens.push_back(o.lifeToken()); });
    return tokens;
}

size_t countDestroyed(const std::vector<std::shared_ptr<bool>>& tokens) {
    return static_cast<size_t>(
        std::count_if(tokens.begin(), tokens.end(), [](const auto& t) { return !*t; }));
}

class Soak {
public:
    Soak() : world_(backend_.world()), driver_(backend_) {
        world_.log().setEcho(false);
        // A player who has bought every upgrade: three cars abreast cannot be passed unhurt,
        // and the longer a run lasts the more of the steady state it shows.
        world_.prefs().SetInt("HEALTH_LEVEL_KEY", DataController::Max_Health_Level);
        world_.prefs().SetInt("HEALING_LEVEL_KEY", DataController::Max_Healing_Level);
        QuillonGames::ScoreManager::BestScoreUpdated.subscribe(this, [this](int) { storeChanged_ = true; });
        QuillonGames::CoinManager::CoinsUpdated.subscribe(this, [this](int) { storeChanged_ = true; });
        world_.sceneLoaded.subscribe(this, [this](const std::string&) { sceneLoaded_ = true; });
        QuillonGames::LocalAdNetwork::AdRewarded.subscribe(this, [this] { rewarded_ = true; });
    }
    ~Soak() {
        world_.sceneLoaded.unsubscribe(this);
        QuillonGames::LocalAdNetwork::AdRewarded.unsubscribe(this);
        QuillonGames::ScoreManager::BestScoreUpdated.unsubscribe(this);
        QuillonGames::CoinManager::CoinsUpdated.unsubscribe(this);
    }

    SoakResult play() {
        startGame(world_);
        beginRun();
        backend_.step();
        startingScene_ = false;
        if (GameManager* g = GameManager::Instance()) g->PlayingGame();
        const auto frames = static_cast<uint64_t>(kSoakSeconds * kFps);
        for (uint64_t f = 0; f < frames; ++f) frame();
        if (!restartPressed_) finishRun();
        return result_;
    }

private:
    void frame() {
        GameManager* game = GameManager::Instance();
        PlayerController* player = PlayerController::Instance();
        const bool wasPlaying = game && game->GameState() == GameState::Playing;
        if (wasPlaying) played_ = true;
        if (wasPlaying && player) driver_.drive(*game, *player, halfWidth_);
        const bool restartBefore = restartPressed_;
        weave::Button* press = buttonToPress(game);
        if (press) driver_.lift();
        if (restartPressed_ && !restartBefore) finishRun();

        const size_t poolsBefore = game ? PoolSizes::of(*game).total() : 0;
        storeChanged_ = sceneLoaded_ = false;
        bench::AllocationScope allocs;
        const auto t0 = std::chrono::steady_clock::now();
        // The press is part of the frame, as a tap would be.
        if (press) press->click();
        backend_.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const uint64_t allocations = allocs.count();

        ++result_.frames;
        result_.frameSeconds += seconds;
        result_.worstFrameMicros = std::max(result_.worstFrameMicros, seconds * 1e6);
        if (sceneLoaded_) {
            ++result_.loadFrames;
            beginRun();
            return;
        }
        game = GameManager::Instance();
        player = PlayerController::Instance();
        if (!startingScene_) countBetweenLoads(game, wasPlaying, allocations);
        if (!game || !player) return;
        startingScene_ = false;
        // A clone sets itself up in its first frames (a car takes its own material at its
        // first reset, a frame after it was placed): those count with the growth.
        const bool cloned = PoolSizes::of(*game).total() != poolsBefore;
        const bool grew = cloned || grewLastFrame_;
        grewLastFrame_ = cloned;
        if (cloned) runLastGrowth_ = runTime();
        // The frame of a death (game over, screenshot, the wreck's trails) ends steady play;
        // what was destroyed is counted up to there.
        if (game->GameState() != GameState::Playing) {
            if (steady_) result_.destroyed += countDestroyed(steadyObjects_);
            steady_ = false;
            ended_ = true;
        }
        if (steady_) {
            count(grew, allocations);
            result_.steadyFrameSeconds += seconds;
            result_.worstSteadyFrameMicros = std::max(result_.worstSteadyFrameMicros, seconds * 1e6);
            if (player->leftTrail && player->leftTrail.get() != lastTrail_) ++result_.trailPairs;
        } else if (!ended_ && runTime() >= kWarmUpSeconds) {
            steady_ = true;
            steadyObjects_ = snapshotObjects(world_);
        }
        lastTrail_ = player->leftTrail.get();
    }

    void countBetweenLoads(const GameManager* game, bool wasPlaying, uint64_t allocations) {
        ++result_.betweenLoadFrames;
        result_.betweenLoadAllocations += allocations;
        const GameState state = game ? game->GameState() : GameState::Prepare;
        auto add = [allocations](uint64_t& frames, uint64_t& allocs) {
            ++frames;
            allocs += allocations;
        };
        if (state == GameState::Playing)
            add(result_.playFrames, result_.playAllocations);
        else if (wasPlaying)
            add(result_.endFrames, result_.endAllocations);
        else if (state == GameState::Revive)
            add(result_.reviveFrames, result_.reviveAllocations);
        else if (state == GameState::GameOver)
            add(result_.gameOverFrames, result_.gameOverAllocations);
    }

    void count(bool grew, uint64_t allocations) {
        ++result_.steadyFrames;
        if (grew) {
            ++result_.growthFrames;
            result_.growthAllocations += allocations;
        } else if (storeChanged_) {
            ++result_.storeFrames;
            result_.storeAllocations += allocations;
        } else {
            ++result_.quietFrames;
            result_.quietAllocations += allocations;
        }
    }

    /// The button the driver presses this frame, if any: at every other run's first death
    /// the revive offer's video button, then the video's close button once it has paid;
    /// otherwise, on the game-over screen, Restart (the scene is replaced when its delay has
    /// passed). Each is pressed once. A new controller reads GameOver until its set-up runs,
    /// so a run ends only after it has played.
    weave::Button* buttonToPress(GameManager* game) {
        if (!game || !played_) return nullptr;
        const GameState state = game->GameState();
        const bool takesRevive = result_.runs % 2 == 0;
        if (state == GameState::Revive && takesRevive && !revivePressed_)
            return once(pressable("reviveBtn"), revivePressed_);
        if (rewarded_) {
            weave::Button* close = pressable("adCloseBtn");
            if (close) {
                rewarded_ = false;
                ++result_.revives;
            }
            return close;
        }
        if (state == GameState::GameOver && !restartPressed_)
            return once(pressable("restartBtn"), restartPressed_);
        return nullptr;
    }

    static weave::Button* once(weave::Button* button, bool& pressed) {
        if (button) pressed = true;
        return button;
    }

    weave::Button* pressable(const char* name) { return weave::Button::clickableByName(world_, name); }

    void beginRun() {
        runStart_ = world_.time().time;
        runLastGrowth_ = 0;
        steady_ = played_ = ended_ = grewLastFrame_ = restartPressed_ = revivePressed_ = rewarded_ = false;
        startingScene_ = true;
        lastTrail_ = nullptr;
        steadyObjects_.clear();
        halfWidth_ = roadHalfWidth(world_);
    }

    void finishRun() {
        if (steady_) result_.destroyed += countDestroyed(steadyObjects_);
        result_.lastGrowthSeconds = std::max(result_.lastGrowthSeconds, runLastGrowth_);
        result_.longestRunSeconds = std::max(result_.longestRunSeconds, runTime());
        if (GameManager* g = GameManager::Instance()) result_.pools.takeMax(PoolSizes::of(*g));
        ++result_.runs;
    }

    double runTime() const { return world_.time().time - runStart_; }

    weave::HeadlessBackend backend_{kFps};
    weave::World& world_;
    Driver driver_;
    SoakResult result_;
    double runStart_ = 0;
    bool steady_ = false, played_ = false, storeChanged_ = false, sceneLoaded_ = false;
    /// Restart was pressed (the scene loads after the button's delay), the revive offer was
    /// taken, its video has paid and waits to be closed.
    bool restartPressed_ = false, revivePressed_ = false, rewarded_ = false;
    /// The vehicle has died: the rest of the run is not steady play.
    bool ended_ = false;
    bool grewLastFrame_ = false;
    /// The next frame runs the new scene's Start pass: part of building it.
    bool startingScene_ = false;
    double runLastGrowth_ = 0;
    const weave::SceneObject* lastTrail_ = nullptr;
    std::vector<std::shared_ptr<bool>> steadyObjects_;
    float halfWidth_ = 0;
};

void BM_Soak30Minutes(benchmark::State& state) {
    SoakResult r;
    for (auto _ : state) {
        r = Soak().play();
    }
    auto perFrame = [](uint64_t allocations, uint64_t frames) {
        return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    };
    state.counters["frames"] = static_cast<double>(r.frames);
    state.counters["runs"] = static_cast<double>(r.runs);
    state.counters["load_frames"] = static_cast<double>(r.loadFrames);
    state.counters["revives"] = static_cast<double>(r.revives);
    state.counters["longest_run_s"] = r.longestRunSeconds;
    state.counters["frame_us_mean"] = r.frames ? r.frameSeconds * 1e6 / static_cast<double>(r.frames) : 0;
    state.counters["frame_us_worst"] = r.worstFrameMicros;
    state.counters["steady_frames"] = static_cast<double>(r.steadyFrames);
    state.counters["steady_frame_us_mean"] =
        r.steadyFrames ? r.steadyFrameSeconds * 1e6 / static_cast<double>(r.steadyFrames) : 0;
    state.counters["steady_frame_us_worst"] = r.worstSteadyFrameMicros;
    state.counters["between_load_frames"] = static_cast<double>(r.betweenLoadFrames);
    state.counters["between_load_allocs"] = static_cast<double>(r.betweenLoadAllocations);
    state.counters["end_frames"] = static_cast<double>(r.endFrames);
    state.counters["end_allocs"] = static_cast<double>(r.endAllocations);
    state.counters["revive_frames"] = static_cast<double>(r.reviveFrames);
    state.counters["revive_allocs"] = static_cast<double>(r.reviveAllocations);
    state.counters["game_over_frames"] = static_cast<double>(r.gameOverFrames);
    state.counters["game_over_allocs"] = static_cast<double>(r.gameOverAllocations);
    state.counters["play_frames"] = static_cast<double>(r.playFrames);
    state.counters["play_allocs_per_frame"] = perFrame(r.playAllocations, r.playFrames);
    state.counters["quiet_frames"] = static_cast<double>(r.quietFrames);
    state.counters["quiet_allocs_per_frame"] = perFrame(r.quietAllocations, r.quietFrames);
    state.counters["store_frames"] = static_cast<double>(r.storeFrames);
    state.counters["store_allocs_per_frame"] = perFrame(r.storeAllocations, r.storeFrames);
    state.counters["growth_frames"] = static_cast<double>(r.growthFrames);
    state.counters["growth_allocs_per_frame"] = perFrame(r.growthAllocations, r.growthFrames);
    state.counters["last_growth_s"] = r.lastGrowthSeconds;
    state.counters["destroyed"] = static_cast<double>(r.destroyed);
    state.counters["trail_pairs"] = static_cast<double>(r.trailPairs);
    state.counters["pool_paths"] = static_cast<double>(r.pools.paths);
    state.counters["pool_cars"] = static_cast<double>(r.pools.cars);
    state.counters["pool_lamps"] = static_cast<double>(r.pools.leftLamps + r.pools.rightLamps);
    state.counters["pool_money"] = static_cast<double>(r.pools.moneyPacks);
    state.counters["pool_health"] = static_cast<double>(r.pools.healthPacks);
    state.counters["pool_burning"] = static_cast<double>(r.pools.burning);
    state.counters["pool_bursts"] = static_cast<double>(r.pools.moneyBursts);
    state.counters["pool_grounds"] = static_cast<double>(r.pools.grounds);
    using ull = unsigned long long;
    std::fprintf(
        stderr,
        "soak: %llu frames, %llu runs (longest %.0f s), %llu revives, %llu scene loads, "
        "frame %.1f us mean / %.0f us worst; "
        "%llu allocations in %llu frames that load or start no scene (play %llu in %llu, "
        "a run's last frame %llu in %llu, revive offer %llu in %llu, game over %llu in %llu); "
        "steady %llu frames (%.1f us mean / %.0f us worst): "
        "quiet %llu allocations in %llu, "
        "store writes %llu in %llu, growth %llu in %llu (last at %.0f s); "
        "destroyed %llu, trail pairs %llu; "
        "pools: paths %zu cars %zu lamps %zu money %zu health %zu burning %zu bursts %zu grounds %zu\n",
        ull(r.frames), ull(r.runs), r.longestRunSeconds, ull(r.revives), ull(r.loadFrames),
        r.frames ? r.frameSeconds * 1e6 / static_cast<double>(r.frames) : 0.0, r.worstFrameMicros,
        ull(r.betweenLoadAllocations), ull(r.betweenLoadFrames), ull(r.playAllocations), ull(r.playFrames),
        ull(r.endAllocations), ull(r.endFrames), ull(r.reviveAllocations), ull(r.reviveFrames),
        ull(r.gameOverAllocations), ull(r.gameOverFrames), ull(r.steadyFrames),
        r.steadyFrames ? r.steadyFrameSeconds * 1e6 / static_cast<double>(r.steadyFrames) : 0.0,
        r.worstSteadyFrameMicros, ull(r.quietAllocations), ull(r.quietFrames), ull(r.storeAllocations),
        ull(r.storeFrames), ull(r.growthAllocations), ull(r.growthFrames), r.lastGrowthSeconds,
        ull(r.destroyed), ull(r.trailPairs), r.pools.paths, r.pools.cars,
        r.pools.leftLamps + r.pools.rightLamps, r.pools.moneyPacks, r.pools.healthPacks, r.pools.burning,
        r.pools.moneyBursts, r.pools.grounds);
    if (r.steadyFrames == 0)
        state.SkipWithError("no run lasted past its first minute");
    else if (r.betweenLoadAllocations != 0)
        state.SkipWithError("frames between scene loads allocated");
    else if (r.destroyed != 0)
        state.SkipWithError("objects were destroyed in steady play");
}
BENCHMARK(BM_Soak30Minutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
