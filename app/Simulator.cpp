/*
 * Plays the game without a window and writes what happens as JSON lines. Each step feeds due
 * script commands and the autopilot's pointer to the backend, runs one world frame, advances the
 * script clock and sorts the frame's allocations into load, store-write or ordinary frames. Event
 * handlers registered in the constructor turn the game's events into lines; the scene handler also
 * keeps the load counters that the step and the autopilot rely on. Handlers hold a pointer to the
 * simulator, so the destructor has to remove them.
 */
#include "app/Simulator.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "bench/AllocationCounter.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/FilePrefsStorage.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PathController.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/scenes/Scenes.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/kit/NumberText.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/PlayerController.h"

using QuillonGames::CoinManager;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;

namespace {
// Ticks the seed's run starts from: far from zero so that seeds do not overlap soon.
constexpr uint32_t kTicksPerSeed = 7919;

/// The store's own file, with its writes counted: a frame that writes the store out
/// serialises it, and the benchmark reports those frames apart.
class CountedPrefsStorage : public weave::PrefsStorage {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive this storage.
    CountedPrefsStorage(const std::string& dir, uint64_t& writes) : file_(dir), writes_(writes) {}
    weave::StoredText read(std::string& out, weave::StorageError& error) override {
        return file_.read(out, error);
    }
    bool write(const std::string& text, bool sync, weave::StorageError& error) override {
        // Counted before the attempt, so a failed write counts as well: the frame did the work of
        // serialising either way.
        ++writes_;
        return file_.write(text, sync, error);
    }
    bool writeSoon(const std::string& text, weave::StorageError& error) override {
        ++writes_;
        return file_.writeSoon(text, error);
    }
    // Setting aside and keeping a copy pass straight through and leave the counter alone.
    bool setAside(std::string& where, weave::StorageError& error) override {
        return file_.setAside(where, error);
    }
    bool keepCopy(const std::string& text, std::string& where, weave::StorageError& error) override {
        return file_.keepCopy(text, where, error);
    }

private:
    weave::FilePrefsStorage file_;
    uint64_t& writes_;
};
}  // namespace

// The order matters: ticks, ad setting and random state are set before startGame so that the game
// starts from the seed, and subscribe comes before it so that events raised during the start are
// reported.
Simulator::Simulator(SimOptions options, std::vector<InputCommand> script, std::ostream& out)
    : options_(std::move(options)), script_(std::move(script)), out_(out) {
    backend_ = std::make_unique<weave::HeadlessBackend>(
        options_.fps, options_.dataDir, [this](const std::string& data) {
            return std::make_unique<CountedPrefsStorage>(data, storeWrites_);
        });
    // The product wraps modulo 2^32: seed 1 gives 7919, seed 2 gives 15838, and seed 4294967295
    // ends up at -7919. As the factor is odd, two different seeds never start from the same ticks.
    backend_->platform().ticks = static_cast<int32_t>(options_.seed * kTicksPerSeed);
    weave::World& w = backend_->world();
    w.keep<QuillonGames::LocalAdSettings>().fills = options_.adsFill;
    w.random().initState(options_.seed);
    w.log().setEcho(false);
    subscribe();
    startGame(w);
    // One second's worth of frames, rounded up (29.5 fps gives 30), is left out of the allocation
    // counts.
    warmFrames_ = static_cast<uint64_t>(std::ceil(options_.fps));
}

// runBench builds one simulator after another in the same process, so none may leave its handlers
// on the shared events.
Simulator::~Simulator() { unsubscribe(); }

weave::World& Simulator::world() { return backend_->world(); }

// --- events ---------------------------------------------------------------------------

JsonLine Simulator::line(const char* ev) const {
    // Gives each event line the same first three keys. The time is the world's game time, not the
    // script clock, so it can stand still across lines during a pause.
    JsonLine l;
    l.field("frame", backend_->world().time().frameCount);
    l.number("t", backend_->world().time().time);
    l.text("ev", ev);
    return l;
}

void Simulator::emit(const JsonLine& l) { out_ << l.str() << '\n'; }

void Simulator::subscribe() {
    weave::World& w = backend_->world();
    // The log hands back a sink handle for removal, whereas the events below are keyed by this.
    logSink_ = w.log().addSink([this](weave::LogLevel, const std::string& text) {
        if (printing()) emit(line("log").text("text", text));
    });
    w.sceneLoaded.subscribe(this, [this](const std::string& name) {
        // This bookkeeping runs even when nothing is printed, because stepOnce and autopilot
        // depend on it. The new Autopilot drops the aim chosen in the previous scene.
        sceneLoadedFrame_ = backend_->world().time().frameCount;
        autopilot_ = Autopilot{};
        ++sceneLoads_;
        if (printing()) emit(line("scene").text("name", name));
    });
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) {
        if (printing()) emit(line("state").text("state", toString(s)));
    });
    PlayerController::PlayerStateChanged.subscribe(this, [this](PlayerState s) {
        if (printing()) emit(line("player").text("state", toString(s)));
    });
    ScoreManager::ScoreUpdated.subscribe(this, [this](int s) {
        if (printing()) emit(line("score").field("score", s));
    });
    ScoreManager::BestScoreUpdated.subscribe(this, [this](int b) {
        if (printing()) emit(line("best").field("best", b));
    });
    CoinManager::CoinsUpdated.subscribe(this, [this](int c) {
        if (printing()) emit(line("coins").field("coins", c));
    });
    healthBarUpdated.subscribe(this, [this](float max, float current) {
        if (printing())
            emit(
                line("health").raw("max", generalNumberText(max)).raw("current", generalNumberText(current)));
    });
    SoundManager::EffectPlayed.subscribe(this, [this](const std::string& name, float volume) {
        if (printing()) emit(line("sound").text("name", name).number("volume", volume));
    });
    QuillonGames::LocalAdNetwork::AdShown.subscribe(this, [this](std::string_view kind) {
        if (printing()) emit(line("ad").text("kind", std::string(kind)).text("action", "shown"));
    });
    QuillonGames::LocalAdNetwork::AdRewarded.subscribe(this, [this]() {
        if (printing()) emit(line("ad").text("kind", "rewarded").text("action", "rewarded"));
    });
    QuillonGames::LocalAdNetwork::AdClosed.subscribe(this, [this](std::string_view kind) {
        if (printing()) emit(line("ad").text("kind", std::string(kind)).text("action", "closed"));
    });
    SoundManager::MusicAction.subscribe(this, [this](const std::string& action) {
        if (printing()) emit(line("sound").text("name", "music").text("action", action));
    });
    Pause::PauseChanged.subscribe(this, [this](bool paused) {
        if (printing()) emit(line("pause").boolean("paused", paused));
    });
}

// Mirrors subscribe: an event added there needs its line here, or its handler would be called with
// a destroyed simulator.
void Simulator::unsubscribe() {
    if (!backend_) return;
    weave::World& w = backend_->world();
    w.log().removeSink(logSink_);
    w.sceneLoaded.unsubscribe(this);
    GameManager::GameStateChanged.unsubscribe(this);
    PlayerController::PlayerStateChanged.unsubscribe(this);
    ScoreManager::ScoreUpdated.unsubscribe(this);
    ScoreManager::BestScoreUpdated.unsubscribe(this);
    CoinManager::CoinsUpdated.unsubscribe(this);
    healthBarUpdated.unsubscribe(this);
    Pause::PauseChanged.unsubscribe(this);
    SoundManager::EffectPlayed.unsubscribe(this);
    SoundManager::MusicAction.unsubscribe(this);
    QuillonGames::LocalAdNetwork::AdShown.unsubscribe(this);
    QuillonGames::LocalAdNetwork::AdRewarded.unsubscribe(this);
    QuillonGames::LocalAdNetwork::AdClosed.unsubscribe(this);
}

// --- running --------------------------------------------------------------------------

void Simulator::run() {
    // A pause stops game time; the run's length counts the time it stood paused too.
    double until = options_.seconds - 1e-9;
    while (clock_.now() < until) stepOnce();
    // Goes out whatever printing() says, as printEnd writes straight to the stream.
    printEnd();
}

void Simulator::runFrames(uint64_t frames) {
    // Stays set after the call, and no end line is written here.
    silent_ = true;
    for (uint64_t i = 0; i < frames; ++i) stepOnce();
}

// Input goes in before the step, so a command takes effect in the very frame it is due.
void Simulator::stepOnce() {
    applyScript();
    if (options_.autopilot) autopilot();
    // Read before the step, so it can be matched with sceneLoadedFrame_ and warmFrames_ as the
    // number of the frame about to run.
    uint64_t frame = backend_->world().time().frameCount;
    uint64_t loadsBefore = sceneLoads_;
    uint64_t writesBefore = storeWrites_;
    // A frame's allocations are the world's frame's: not the script's or the autopilot's
    // (they stand in for the player), nor anything the caller does between frames.
    uint64_t before = bench::allocationCount();
    backend_->step();
    // Must come before the warm-up return, or script time would stand still during the first
    // second.
    clock_.afterFrame(backend_->world().time());
    if (frame < warmFrames_) return;
    const uint64_t n = bench::allocationCount() - before;
    ++framesAfterWarm_;
    allocations_ += n;
    // A restart builds a whole scene and sets it up in the next frame's Start pass; those
    // frames are counted apart, and so are the frames that write the store out.
    if (sceneLoads_ != loadsBefore || frame == sceneLoadedFrame_) {
        ++loadFrames_;
        loadAllocations_ += n;
    } else if (storeWrites_ != writesBefore) {
        ++storeFrames_;
        storeAllocations_ += n;
    }
}

namespace {
// With no frames in the group the average is 0, not a division by zero.
double perFrame(uint64_t allocations, uint64_t frames) {
    return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
}  // namespace

// With 1000 allocations over 102 frames, 900 of them in 2 load frames, this gives 100 / 100 = 1,
// while the plain average is about 9.8.
double Simulator::allocationsPerFrameBetweenLoads() const {
    return perFrame(allocations_ - loadAllocations_, framesAfterWarm_ - loadFrames_);
}

double Simulator::allocationsPerFrameWithoutStoreWrites() const {
    return perFrame(allocations_ - loadAllocations_ - storeAllocations_,
                    framesAfterWarm_ - loadFrames_ - storeFrames_);
}

double Simulator::allocationsPerFrame() const { return perFrame(allocations_, framesAfterWarm_); }

// Runs all commands due by now in script order, so several may land in one frame. The 1e-9 absorbs
// rounding in the summed frame times, which could otherwise delay a command by a frame.
void Simulator::applyScript() {
    double now = clock_.now();
    while (nextCommand_ < script_.size() && script_[nextCommand_].time <= now + 1e-9) {
        const InputCommand& c = script_[nextCommand_++];
        switch (c.kind) {
            case InputCommand::Kind::Down: backend_->pointerDown(c.x, c.y); break;
            case InputCommand::Kind::Move: backend_->pointerMove(c.x, c.y); break;
            case InputCommand::Kind::Up: backend_->pointerUp(); break;
            case InputCommand::Kind::Click:
                // A button not yet started takes the click on its first frame, as a tap would.
                if (weave::Button::startsNextFrame(backend_->world(), c.name)) {
                    // Puts the command back and stops, so later commands wait behind the click and
                    // the order of the script holds.
                    --nextCommand_;
                    return;
                }
                click(c.name);
                break;
            // Screenshot and quit belong to the window and do nothing here.
            default: break;
        }
    }
}

// A click that finds no usable button does not end the run; the reason goes to the world's log.
void Simulator::click(const std::string& name) {
    std::string why;
    if (!weave::Button::clickByName(backend_->world(), name, &why))
        backend_->world().log().info("click " + name + " did nothing: " + why);
}

// Presses Play and Restart, and steers away from the nearest car ahead; nothing else.
void Simulator::autopilot() {
    GameManager* gm = GameManager::Instance();
    weave::World& w = backend_->world();
    // A freshly built scene shows nothing until its first frame has run.
    if (!gm || w.time().frameCount <= sceneLoadedFrame_) return;
    // Read once, before the clicks, so steering starts on a later frame than the press of Play.
    GameState state = gm->GameState();
    // A missing object or a button that cannot take a click is passed over silently; the next
    // frame tries again while the state lasts.
    auto tryClick = [&](const char* name) {
        if (weave::SceneObject* o = w.find(name))
            if (auto* b = o->getComponent<weave::Button>(); b && b->canTakeClick()) b->click();
    };
    if (state == GameState::Prepare) tryClick("playBtn");
    if (state == GameState::GameOver) tryClick("restartBtn");

    PlayerController* player = PlayerController::Instance();
    float side = 0;  // -1 steer left, +1 right, 0 let go
    if (state == GameState::Playing && player) side = autopilot_.steer(*gm, *player);
    // The pointer is touched only when the wanted side changes. Going from left to right releases
    // it and presses at 0.75 within the same frame; going to 0 only releases it.
    if (side != autopilotSide_ || (side != 0) != autopilotHolding_) {
        if (autopilotHolding_) backend_->pointerUp();
        autopilotHolding_ = false;
        if (side != 0) {
            backend_->pointerDown(side < 0 ? 0.25f : 0.75f, 0.5f);
            autopilotHolding_ = true;
        }
        autopilotSide_ = side;
    }
}

// --- the end line ---------------------------------------------------------------------

void Simulator::printEnd() {
    weave::World& w = backend_->world();
    JsonLine l = line("end");
    l.text("scene", w.activeSceneName());
    GameManager* gm = GameManager::Instance();
    // Objects absent from the current scene are reported as "none" or 0, so the end line has the
    // same keys in whichever scene the run stops.
    l.text("state", gm ? toString(gm->GameState()) : "none");
    ScoreManager* score = ScoreManager::Instance();
    l.field("score", score ? score->Score() : 0);
    l.field("best", score ? score->BestScore() : 0);
    CoinManager* coins = CoinManager::Instance();
    l.field("coins", coins ? coins->Coins() : 0);
    PlayerController* player = PlayerController::Instance();
    weave::Vec3 pos = player ? player->transform().position() : weave::Vec3{};
    l.number("speed", player ? player->MovingSpeed : 0);
    l.number("health", player ? player->currentHealth : 0);
    std::string position = "[";
    for (float v : {pos.x, pos.y, pos.z}) {
        // Longer than 1 means a number already follows the bracket, so a comma is due.
        if (position.size() > 1) position += ',';
        position += JsonLine::formatNumber(v);
    }
    position += ']';
    l.raw("position", position);
    l.number("yaw", player ? player->transform().eulerAngles().y : 0);
    // Sizes are whole list lengths, inactive objects included, so they show how far each pool has
    // grown. Without a GameManager this stays an empty object.
    JsonLine pools;
    if (gm) {
        pools.field("path", gm->listPathControl.size())
            .field("car", gm->listCarControl.size())
            .field("money", gm->listMoneyPack.size())
            .field("health", gm->listHealthPack.size())
            .field("leftLamp", gm->listLeftLamp.size())
            .field("rightLamp", gm->listRightLamp.size())
            .field("burning", gm->listCarBurningParticle.size())
            .field("moneyBurst", gm->listMoneyExplodeParticle.size());
    }
    l.raw("pools", pools.str());
    l.number("allocs_per_frame", allocationsPerFrame());
    l.number("allocs_per_frame_between_loads", allocationsPerFrameBetweenLoads());
    out_ << l.str() << '\n';
}
