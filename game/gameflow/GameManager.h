#pragma once
// The game controller of the gameplay scene. It owns the GameState and announces every
// real change of it, sets a run up before the first frame, moves it through Prepare,
// Playing, Revive and GameOver, drives the music and the score ticker, and loads scenes.
//
// It also holds the track: its tuning, its templates and the pools of everything the
// track places. Pools are lists searched from the front; an entry is free when its object
// is not active in the scene, and a pool clones only when nothing is free, so once each
// pool has grown to the most objects in use at one time a run allocates no more.
//
// The run flow lives in GameManager.cpp, segments and their load in GameManagerTrack.cpp,
// the pools and effects in GameManagerPools.cpp, grounds, lamps and environments in
// GameManagerEnvironment.cpp.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/gameflow/EnvironmentData.h"
#include "game/gameflow/GameState.h"

namespace weave {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace weave

class CarController;
class PathController;

class GameManager : public weave::ComponentOf<GameManager> {
public:
    static GameManager* Instance() { return weave::Instance<GameManager>::get(); }
    /// Raised with the new state on every real change; starts with one empty handler.
    static inline weave::ClassEvent<::GameState> GameStateChanged;
    /// Set at the first game over of the process and never cleared: from then on every
    /// load of the gameplay scene starts play during run setup.
    static inline weave::ClassWide<bool> isRestart{false};

    // --- tuning ------------------------------------------------------------------------
    /// Segments laid at run setup in front of the scene's first one.
    int firstPathNumber = 5;
    int minCarOnOnePath = 1;
    /// Inclusive.
    int maxCarOnOnePath = 3;
    /// World units per second, handed to every traffic car placed.
    float carSpeed = 15;
    /// World units, handed to every traffic car placed.
    float minCarDistance = 50;
    /// Score points per environment; must be positive.
    int survivingTime = 30;
    /// Seconds of game time of one ground colour blend.
    float groundColorLerpTime = 2;
    /// Chance of a money pack on a segment, 0..1.
    float coinFrequency = 0.5f;
    /// Chance of a health pack on a segment, 0..1.
    float healthFrequency = 0.15f;
    /// Seconds the revive offer stays open.
    float reviveWaitTime = 4;
    weave::Color carFlashingColor = weave::Color::white();
    weave::Color carBurningColor = weave::Color::black();

    // --- templates and shared assets ---------------------------------------------------
    /// A track segment template with a PathController on its root.
    weave::SceneObject* pathPrefab = nullptr;
    /// The segment the scene already holds where the vehicle starts; its first child
    /// must render a mesh (it sets the segment's measures).
    weave::SceneObject* firstPath = nullptr;
    weave::SceneObject* leftLampPrefab = nullptr;
    weave::SceneObject* rightLampPrefab = nullptr;
    weave::SceneObject* moneyPackPrefab = nullptr;
    weave::SceneObject* healthPackPrefab = nullptr;
    weave::ParticleSystem* carBurningParticlePrefab = nullptr;
    weave::ParticleSystem* moneyExplodeParticlePrefab = nullptr;
    /// Shared by every side ground; its colour is what the environments blend.
    std::shared_ptr<weave::Material> groundMaterial;
    std::vector<weave::SceneObject*> carPrefabs;
    std::vector<EnvironmentData> listEnvironmentPrefab;

    // --- run state ---------------------------------------------------------------------
    /// The run was continued once already.
    bool IsRevived() const { return isRevived_; }
    /// The value behind GameState(); written only through the controller's operations.
    ::GameState gameState = ::GameState::GameOver;
    std::vector<PathController*> listPathControl;
    std::vector<CarController*> listCarControl;
    std::vector<weave::SceneObject*> listLeftLamp;
    std::vector<weave::SceneObject*> listRightLamp;
    std::vector<weave::SceneObject*> listMoneyPack;
    std::vector<weave::SceneObject*> listHealthPack;
    std::vector<weave::ParticleSystem*> listCarBurningParticle;
    std::vector<weave::ParticleSystem*> listMoneyExplodeParticle;
    /// Pools of side grounds, one entry per environment (its colour is not read).
    std::vector<EnvironmentData> listEnvironment;
    /// World position at which the next segment is laid.
    weave::Vec3 pathPos{};
    /// World units: one segment's length along z.
    float pathZLength = 0;
    /// World units: sideways distance of the side grounds from a segment.
    float pathXLength = 0;
    int environmentIndex = 0;
    /// +1 or -1: the side of the next lamp.
    int lampTurn = 1;
    /// Score at the last environment change.
    int previousScore = 0;

    ::GameState GameState() const { return gameState; }

    // --- run flow (GameManager.cpp) ----------------------------------------------------
    void PlayingGame();
    void Revive();
    void GameOver();
    void SetContinueGame();
    void LoadScene(const std::string& sceneName, float delay);
    weave::Routine LoadingScene(std::string sceneName, float delay);
    void StartBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);
    weave::Routine PlayBackgroundMusic(float delay);
    weave::Routine PauseBackgroundMusic(float delay);
    weave::Routine CountScore();
    /// The screenshot the share service last wrote, decoded; none when the file is
    /// missing, empty or not an image. The caller owns it.
    std::shared_ptr<weave::Texture> LoadedScrenshot();

    // --- track (GameManagerTrack.cpp) --------------------------------------------------
    void CreateNextPath();
    void CreateCar(weave::Vec3 pos);
    void CreateMoneyPack(weave::Vec3 pos);
    void CreateHealthPack(weave::Vec3 pos);

    // --- pools and effects (GameManagerPools.cpp) --------------------------------------
    // Each hands out a free object, inactive, cloning one only when none is free; none
    // only when the pool has no template to clone.
    PathController* GetPathControl();
    CarController* GetCarControl();
    weave::SceneObject* GetLeftGround();
    weave::SceneObject* GetRightGround();
    weave::SceneObject* GetLeftLamp();
    weave::SceneObject* GetRightLamp();
    weave::SceneObject* GetMoneyPack();
    weave::SceneObject* GetHealthPack();
    weave::ParticleSystem* GetCarBurningParticle();
    weave::ParticleSystem* GetMoneyExplodeParticle();
    /// Plays a pooled fire at `pos`, attached to `parent` so that it moves with it.
    void PlayCarBurningParticle(weave::Vec3 pos, weave::Transform* parent);
    /// Plays a pooled money burst at `pos`; it frees itself after one start lifetime.
    void PlayMoneyExplodeParticle(weave::Vec3 pos);
    weave::Routine PlayParticle(weave::ParticleSystem* par);

    // --- environments (GameManagerEnvironment.cpp) -------------------------------------
    weave::Routine CreateGrounds(weave::Vec3 pathPos);
    weave::Routine ChangeEnvironmentIndex();
    weave::Routine ChangeGroundColor();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Stores the state and raises GameStateChanged, only when it really changes.
    void SetGameState(::GameState value);
    void MeasureTrack();
    void PrepareEnvironmentPools();
    /// The first free object of `pool`, or a fresh clone of `prefab` appended to it.
    weave::SceneObject* TakeFree(std::vector<weave::SceneObject*>& pool, const weave::SceneObject* prefab);
    weave::ParticleSystem* TakeFree(std::vector<weave::ParticleSystem*>& pool,
                                    const weave::ParticleSystem* prefab);
    /// A template drawn from `templates`; none when the list is empty.
    weave::SceneObject* DrawTemplate(const std::vector<weave::SceneObject*>& templates);
    /// An inactive clone of `prefab` at the origin, without rotation or parent.
    weave::SceneObject* CloneInactive(const weave::SceneObject& prefab);

    bool isRevived_ = false;
    weave::RoutineHandle scoreTicker_;
};
