// The run flow: registration, run setup, the state changes, music, the score ticker,
// scene loads and the screenshot texture.

#include "game/gameflow/GameManager.h"

#include "engine/core/World.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/PathController.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

using QuillonGames::CoinManager;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;

namespace {

constexpr int kTargetFrameRate = 60;
/// Seconds of game time between a state change and the music following it.
constexpr float kMusicDelay = 0.5f;

}  // namespace

void GameManager::Awake() { weave::Instance<GameManager>::claimReplacingOlder(this); }

void GameManager::OnDestroy() { weave::Instance<GameManager>::release(this); }

void GameManager::SetGameState(::GameState value) {
    // Asking for the current state raises nothing. The field is written before the event, so a
    // handler that reads GameState() sees the new value.
    if (gameState == value) return;
    gameState = value;
    GameStateChanged.raise(value);
}

// --- run setup -----------------------------------------------------------------------------

void GameManager::Start() {
    world().platform().setTargetFrameRate(kTargetFrameRate);
    if (auto* scores = ScoreManager::Instance()) scores->Reset();
    // gameState begins as GameOver, so on a fresh controller this is a real change and handlers
    // hear Prepare.
    SetGameState(::GameState::Prepare);
    if (auto* coins = CoinManager::Instance()) coins->ResetCoinsCount();
    isRevived_ = false;

    // Must come before pathPos is computed, which needs pathZLength. A first segment at z = 0 that
    // is 40 long puts the next one at z = 40.
    MeasureTrack();
    if (firstPath) {
        pathPos = firstPath->transform().position() + weave::Vec3{0, 0, pathZLength};
        // The scene's own segment joins the pool, so GetPathControl can hand it out again once it
        // is inactive.
        if (auto* first = firstPath->getComponent<PathController>()) listPathControl.push_back(first);
    }
    // GetLeftGround and GetRightGround return nothing while listEnvironment has no entry for the
    // current index, so the pools are made before segments are laid.
    PrepareEnvironmentPools();
    for (int i = 0; i < firstPathNumber; ++i) CreateNextPath();

    // Blends the shared material from whatever colour it holds to that of the current environment;
    // otherwise the ground would keep the old colour until the first environment change.
    startRoutine(ChangeGroundColor());
    // On a restart, handlers receive Prepare and then Playing within this one call.
    if (isRestart) PlayingGame();
}

void GameManager::MeasureTrack() {
    // On any early return both lengths keep their previous value, 0 on a fresh controller.
    if (!firstPath || firstPath->transform().childCount() == 0) return;
    const auto* renderer = firstPath->transform().child(0)->sceneObject().getComponent<weave::MeshRenderer>();
    if (!renderer) return;
    const weave::Vec3 size = renderer->bounds().size();
    pathZLength = size.z;
    // A mesh 10 wide gives 25: side grounds are centred that far to the left and right of the
    // segment.
    pathXLength = 2.5f * size.x;
}

void GameManager::PrepareEnvironmentPools() {
    // Room for a long run's pools, so that a pool growing mid-run does not also grow its list.
    constexpr size_t kPoolRoom = 64;
    for (auto* pool : {&listLeftLamp, &listRightLamp, &listMoneyPack, &listHealthPack})
        pool->reserve(kPoolRoom);
    listPathControl.reserve(kPoolRoom);
    listCarControl.reserve(kPoolRoom);
    listCarBurningParticle.reserve(kPoolRoom);
    listMoneyExplodeParticle.reserve(kPoolRoom);
    listEnvironment.reserve(listEnvironmentPrefab.size());
    for (size_t i = 0; i < listEnvironmentPrefab.size(); ++i) {
        listEnvironment.push_back(EnvironmentData{});
        listEnvironment.back().listLeftGround.reserve(kPoolRoom);
        listEnvironment.back().listRightGround.reserve(kPoolRoom);
    }
}

// --- state changes -------------------------------------------------------------------------

void GameManager::PlayingGame() {
    // The state goes first: CountScore and ChangeEnvironmentIndex loop only while it is Playing
    // and would end at once if they ran before the change.
    SetGameState(::GameState::Playing);
    startRoutine(PlayBackgroundMusic(kMusicDelay));
    // A ticker of an earlier stretch of play may still be waiting out its second when a
    // continue comes quickly; two tickers would count the score twice a second.
    stopRoutine(scoreTicker_);
    scoreTicker_ = startRoutine(CountScore());
    startRoutine(ChangeEnvironmentIndex());
}

void GameManager::Revive() {
    // Leaving Playing is what ends the score and environment loops; each notices at its next
    // check, so neither is stopped here.
    SetGameState(::GameState::Revive);
    startRoutine(PauseBackgroundMusic(kMusicDelay));
}

void GameManager::GameOver() {
    SetGameState(::GameState::GameOver);
    startRoutine(PauseBackgroundMusic(kMusicDelay));
    // Class-wide, so it outlives this controller and is read by the Start of the next one.
    isRestart = true;
}

void GameManager::SetContinueGame() {
    // Set before PlayingGame so that handlers of the Playing event already see IsRevived() as
    // true.
    isRevived_ = true;
    PlayingGame();
}

// --- music and score -----------------------------------------------------------------------

void GameManager::StartBackgroundMusic(float delay) { startRoutine(PlayBackgroundMusic(delay)); }

void GameManager::StopBackgroundMusic(float delay) { startRoutine(PauseBackgroundMusic(delay)); }

weave::Routine GameManager::PlayBackgroundMusic(float delay) {
    co_await weave::WaitSeconds{delay};
    // Looked up after the wait, since the sound manager may have come or gone during the delay.
    SoundManager* sound = SoundManager::Instance();
    if (sound && sound->background.isSet()) sound->PlayMusic(sound->background, true);
}

weave::Routine GameManager::PauseBackgroundMusic(float delay) {
    co_await weave::WaitSeconds{delay};
    SoundManager* sound = SoundManager::Instance();
    if (sound && sound->background.isSet()) sound->StopMusic();
}

weave::Routine GameManager::CountScore() {
    while (gameState == ::GameState::Playing) {
        // The point is added before the wait, so a stretch of 2.5 seconds scores 3: at 0, 1 and 2
        // seconds.
        if (auto* scores = ScoreManager::Instance()) scores->AddScore(1);
        co_await weave::WaitSeconds{1};
    }
}

// --- scenes and screenshot -----------------------------------------------------------------

void GameManager::LoadScene(const std::string& sceneName, float delay) {
    startRoutine(LoadingScene(sceneName, delay));
}

// The name is taken by value so the routine owns a copy; a reference could dangle by the time the
// delay is over.
weave::Routine GameManager::LoadingScene(std::string sceneName, float delay) {
    co_await weave::WaitSeconds{delay};
    world().loadScene(sceneName);
}

std::shared_ptr<weave::Texture> GameManager::LoadedScrenshot() {
    auto* share = QuillonGames::ShareManager::Instance();
    if (!share || share->ScreenshotPath().empty()) return nullptr;
    // Only a regular file of a picture's size: whatever else sits at the name (a FIFO, a link
    // to a device) must not stall or exhaust the game.
    constexpr size_t kMaxScreenshotBytes = 64 << 20;
    std::string text;
    int err = 0;
    // Anything but a complete read within the 64 MiB limit gives no texture.
    if (weave::readRegularFile(share->ScreenshotPath(), kMaxScreenshotBytes, text, err) !=
        weave::FileRead::Read)
        return nullptr;
    const std::vector<uint8_t> bytes(text.begin(), text.end());

    auto texture = std::make_shared<weave::Texture>();
    texture->name = "Screenshot";
    texture->width = world().platform().screenWidth();
    texture->height = world().platform().screenHeight();
    texture->mipmaps = false;
    // A failed decode drops the half-filled texture, so the caller gets a decoded picture or null.
    if (!texture->loadImage(bytes)) return nullptr;
    return texture;
}
