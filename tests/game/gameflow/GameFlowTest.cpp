// The run flow on the real gameplay scene: states and their event, the score ticker, the
// music following the state, restarts and the screenshot texture.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipPreloader.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/art/SoundBank.h"
#include "game/art/Synth.h"
#include "game/scenes/Scenes.h"
#include "game/services/ShareManager.h"
#include "tests/game/gameflow/GameplayTest.h"

using QuillonGames::SoundManager;

namespace {

// Adds a log of the music commands to the gameplay fixture, so tests can check which were sent and
// in what order.
class GameFlowTest : public GameplayTest {
protected:
    GameFlowTest() {
        SoundManager::MusicAction.subscribe(this, [this](const std::string& a) { music.push_back(a); });
    }
    // MusicAction is static and outlives the fixture, while the handler holds this. Left
    // subscribed, it would write into a destroyed vector when a later test sends a command.
    ~GameFlowTest() override { SoundManager::MusicAction.unsubscribe(this); }
    std::vector<std::string> music;
};

TEST_F(GameFlowTest, FirstLoadAnnouncesPrepareOnceAndWaitsForPlay) {
    startGameplay();
    // Comparing the whole vector also rules out a second Prepare or any other event.
    EXPECT_EQ(states, std::vector<GameState>{GameState::Prepare});
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(platform().frameRate, 60);

    run(3);
    EXPECT_EQ(game().GameState(), GameState::Prepare);
    EXPECT_EQ(scores().Score(), 0);
    EXPECT_TRUE(music.empty());
}

TEST_F(GameFlowTest, PlayCountsTheScoreAtOnceThenEverySecondAndStartsMusicHalfASecondLater) {
    startGameplay();
    clearTraffic();
    play();
    EXPECT_EQ(states.back(), GameState::Playing);
    EXPECT_EQ(scores().Score(), 1);

    // Times since Play: no music at 0.45 s, music by 0.55 s, the second point by 1.05 s and the
    // third by 2.05 s. Each check sits 0.05 s to one side of its deadline, so frame steps do not
    // upset it.
    run(0.45);
    EXPECT_TRUE(music.empty());
    run(0.1);
    EXPECT_EQ(music, std::vector<std::string>{"play"});
    EXPECT_EQ(sound().musicState, QuillonGames::PlayingState::Playing);

    run(0.5);
    EXPECT_EQ(scores().Score(), 2);
    run(1);
    EXPECT_EQ(scores().Score(), 3);
}

TEST_F(GameFlowTest, ReviveAndContinueResumeTheScoreAndTheMusic) {
    startGameplay();
    clearTraffic();
    play();
    run(2.1);
    // One point at Play and one after each full second make 3 by 2.1 s. The revive pause adds none
    // and continuing adds one at once, so 4 is expected below.
    const int before = scores().Score();

    game().Revive();
    EXPECT_EQ(states.back(), GameState::Revive);
    run(0.6);
    EXPECT_EQ(music.back(), "stop");

    game().SetContinueGame();
    EXPECT_EQ(states.back(), GameState::Playing);
    EXPECT_TRUE(game().IsRevived());
    EXPECT_EQ(scores().Score(), before + 1);
    run(0.6);
    EXPECT_EQ(music.back(), "play");
}

// A continue inside the second the old ticker still waits out must not leave two tickers.
TEST_F(GameFlowTest, AQuickContinueStillCountsOncePerSecond) {
    startGameplay();
    clearTraffic();
    play();
    run(0.2);
    game().Revive();
    step();
    game().SetContinueGame();
    EXPECT_EQ(scores().Score(), 2);
    // Three more ticks take 2 to 5. A surviving first ticker would also fire at about 1, 2 and 3 s
    // after Play, all within this run, and give 8.
    run(3.05);
    EXPECT_EQ(scores().Score(), 5);
}

TEST_F(GameFlowTest, GameOverThenRestartAnnouncesPrepareThenPlaying) {
    startGameplay();
    clearTraffic();
    play();
    run(1);
    game().GameOver();
    EXPECT_TRUE(GameManager::isRestart);
    run(0.6);
    EXPECT_EQ(music.back(), "stop");

    // The reference turns false once its object is destroyed, which shows when the old scene
    // really goes: still alive 0.4 s into the 0.5 s delay, gone after it.
    weave::Ref<GameManager> old(&game());
    states.clear();
    game().LoadScene("Gameplay", 0.5f);
    run(0.4);
    EXPECT_TRUE(old);
    run(0.2);
    step();
    EXPECT_FALSE(old);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // No Play is pressed in the reloaded scene: isRestart, set by the game over, outlives the old
    // manager and the new one goes on to Playing by itself.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Prepare, GameState::Playing}));
    EXPECT_EQ(scores().Score(), 1);
    EXPECT_FALSE(game().IsRevived());
}

TEST_F(GameFlowTest, RepeatingAStateRaisesNoEventButStillActs) {
    startGameplay();
    play();
    game().GameOver();
    run(0.6);
    const auto stops = music.size();
    states.clear();

    game().GameOver();
    EXPECT_TRUE(states.empty());
    run(0.6);
    // The repeated call is silent on the state event, yet it must still send its own delayed stop.
    EXPECT_EQ(music.size(), stops + 1);
    EXPECT_EQ(music.back(), "stop");
    EXPECT_TRUE(GameManager::isRestart);
}

TEST_F(GameFlowTest, ANewerControllerDestroysTheOlderAtOnce) {
    startGameplay();
    GameManager* older = &game();
    weave::Ref<weave::SceneObject> olderObject(&older->sceneObject());

    weave::SceneObject* newer = world.createObject("SecondGameManager");
    auto* second = newer->addComponent<GameManager>();
    // Checked with no step in between, so destruction must happen while the component is being
    // added. From here older dangles; only the reference may be asked.
    EXPECT_FALSE(olderObject);
    EXPECT_EQ(GameManager::Instance(), second);
}

TEST_F(GameFlowTest, TheScreenshotDecodesOrGivesNone) {
    startGameplay();
    auto* share = QuillonGames::ShareManager::Instance();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(game().LoadedScrenshot(), nullptr);  // nothing captured yet

    // Unequal sides, so that swapping width and height would show.
    platform().screenshotWidth = 6;
    platform().screenshotHeight = 3;
    share->CreateScreenshot();
    step(2);
    ASSERT_FALSE(share->ScreenshotPath().empty());
    auto texture = game().LoadedScrenshot();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 6);
    EXPECT_EQ(texture->height, 3);
    EXPECT_FALSE(texture->mipmaps);

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(share->ScreenshotPath(), std::ios::binary | std::ios::trunc) << "not an image";
    EXPECT_EQ(game().LoadedScrenshot(), nullptr);

    // Something planted at the name that is no file must neither stall nor exhaust the game.
    std::remove(share->ScreenshotPath().c_str());
    // Opening a pipe that has no writer for a plain read blocks, so a loader that did so would
    // hang here rather than fail. The name must be free first, as mkfifo and symlink both refuse
    // an existing one.
    ASSERT_EQ(::mkfifo(share->ScreenshotPath().c_str(), 0644), 0);
    EXPECT_EQ(game().LoadedScrenshot(), nullptr);
    std::remove(share->ScreenshotPath().c_str());
    // This device never reaches an end, so a loader reading until end of file would keep growing
    // its buffer.
    ASSERT_EQ(::symlink("/dev/zero", share->ScreenshotPath().c_str()), 0);
    EXPECT_EQ(game().LoadedScrenshot(), nullptr);
}

}  // namespace

namespace {

/// Counts the slices another maker makes.
class CountingMaker : public weave::ClipMaker {
public:
    // Takes ownership of the inner maker but only borrows the counter, which must stay alive for
    // as long as slices are made.
    CountingMaker(std::unique_ptr<weave::ClipMaker> inner, int* slices)
        : inner_(std::move(inner)), slices_(slices) {}
    bool makeSlice(std::vector<float>& samples) override {
        ++*slices_;
        // The inner result is passed on unchanged, since it tells the caller when the clip is
        // finished.
        return inner_->makeSlice(samples);
    }

private:
    std::unique_ptr<weave::ClipMaker> inner_;
    int* slices_;
};

}  // namespace

// The music is made over the first frames; Play pressed right after the first frame must
// still hear the whole track half a second later, at a phone's frame rate and at a slow one.
TEST(GameFlowMusicStart, PlayOnTheFirstFrameStartsTheWholeMusicHalfASecondLater) {
    for (float fps : {60.0f, 12.0f}) {
        SCOPED_TRACE(fps);
        weave::HeadlessBackend backend(fps);
        weave::World& world = backend.world();
        world.log().setEcho(false);
        startGame(world);
        // The track as a fresh world has it: not made yet.
        SoundManager& sounds = *SoundManager::Instance();
        std::shared_ptr<weave::AudioClip> clip = art::sounds::synthesize("background");
        int slices = 0;
        // The clip's own maker moves into the wrapper before the wrapper is assigned in its place,
        // so the synthesis is the same, only counted.
        clip->maker = std::make_unique<CountingMaker>(std::move(clip->maker), &slices);
        sounds.background.clip = clip;
        // The preloader must hold the very clip the sound manager will play; with a different one,
        // the slices would go to a track nobody hears.
        sounds.sceneObject().getComponent<weave::ClipPreloader>()->clips = {clip};
        backend.step();
        EXPECT_EQ(slices, 0) << "the first frame did not wait for the music";

        auto& device = static_cast<weave::RecordingAudioDevice&>(world.audio());
        // Drops what was recorded before the press, so only a later start can match.
        device.clear();
        GameManager::Instance()->PlayingGame();
        const double pressed = world.time().time;
        double started = -1;
        // Gives up after two seconds. started then stays -1, and the lower bound below fails
        // instead of the loop running on.
        while (started < 0 && world.time().time < pressed + 2) {
            backend.step();
            for (const auto& e : device.entries())
                if (e.kind == weave::RecordingAudioDevice::Kind::play && e.clip == "background")
                    started = world.time().time;
        }
        EXPECT_GE(started - pressed, 0.5 - 1e-6);
        // The start can only fall on a frame, so it may come up to one frame late: by about 0.517
        // s at 60 frames a second and 0.583 s at 12.
        EXPECT_LT(started - pressed, 0.5 + backend.frameTime() + 1e-6);
        EXPECT_TRUE(clip->ready());
        EXPECT_NEAR(clip->length(), 32.0f, 1e-3f);
        EXPECT_GT(art::synth::peak(clip->samples), 0.29f) << "the whole track, at its level";
    }
}
