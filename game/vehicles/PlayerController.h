#pragma once
// The player's vehicle: set-up from the selected character, steering by screen half within
// the angle limit, constant forward motion with the start ramp and the score steps, light
// trails while the pointer is held, the side-wall bounce, and health, damage, healing,
// death and the revive restore.
//
// Scene contract: the vehicle carries a trigger MeshCollider, a kinematic Rigidbody and a
// MeshRenderer; the trail anchors and the three effects are its children. Its set-up runs
// before the game controller's (executionOrder), because a restart enters Playing inside
// the controller's own set-up.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "game/gameflow/GameState.h"
#include "game/vehicles/PlayerState.h"

namespace weave {
class Collider;
class MeshCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace weave

class PlayerController : public weave::ComponentOf<PlayerController> {
public:
    static PlayerController* Instance() { return weave::Instance<PlayerController>::get(); }
    /// Raised on every real change of the vehicle's state; starts with one empty handler.
    static inline weave::ClassEvent<::PlayerState> PlayerStateChanged;

    ::PlayerState playerState = ::PlayerState::Die;
    /// World units per second reached by the start ramp.
    float minMovingSpeed = 40;
    /// World units per second at or above which the score steps stop.
    float maxMovingSpeed = 80;
    /// World units per second added at each score step.
    float speedIncreasingAmount = 5;
    /// Degrees per second, for steering and for the wall bounce.
    float turningSpeed = 40;
    /// Score points between speed steps; must be positive.
    int survivingTime = 60;
    /// Degrees of yaw to either side of straight ahead.
    int limitTurningAngle = 25;
    weave::Linked<weave::SceneObject*> starEffect{this};
    weave::Linked<weave::SceneObject*> auraEffect{this};
    weave::Linked<weave::SceneObject*> carBurningEffect{this};
    weave::Linked<weave::Transform*> leftTrailTrans{this};
    weave::Linked<weave::Transform*> rightTrailTrans{this};
    /// Template of one light trail.
    weave::Linked<weave::SceneObject*> trailPrefab{this};
    /// Current forward speed, world units per second.
    float MovingSpeed = 0;
    /// Both set while the pointer is held, both none otherwise.
    weave::Link<weave::SceneObject> leftTrail{this};
    weave::Link<weave::SceneObject> rightTrail{this};
    weave::Linked<weave::Rigidbody*> rigid{this};
    weave::Linked<weave::MeshCollider*> meshCollider{this};
    weave::Linked<weave::MeshRenderer*> render{this};
    /// Unit direction of travel.
    weave::Vec3 movingDirection{0, 0, 1};
    std::shared_ptr<weave::Texture> mainTexture;
    weave::Color originalColor = weave::Color::white();
    /// Where the vehicle died; the revive puts it back here.
    weave::Vec3 lastPos{};
    float currentHealth = 0;
    /// Score at which the speed was last stepped up.
    int previousScore = 0;
    /// While set the pointer neither steers nor creates trails.
    bool touchDisable = false;
    bool hitLeftWall = false;
    bool hitRightWall = false;
    /// Health-change guard: while set, hits and heals are ignored.
    bool isAdjustingHealth = false;
    /// World units from the road's centre line to the inner face of either wall. In a frame
    /// longer than the physics step the car's body is moved no further out than touching that
    /// face, so the wall's contact still comes and the car stays on the road. 0 sets no limit.
    float roadHalfWidth = 0;

    ::PlayerState PlayerState() const { return playerState; }

    void GameManager_GameStateChanged(GameState state);
    void PlayerPrepare();
    void PlayerLiving();
    weave::Routine FixingNegativeRotation();
    weave::Routine FixingPositiveRotation();
    weave::Routine SettingMovingSpeed();
    weave::Routine IncreasingMovingSpeed();

    void TakeDamage(float damage);
    /// One health pack; ignores the vehicle's state.
    void IncreaseHealth();
    void PlayerDie();
    weave::Routine EnableHealingEffects();
    weave::Routine DisableAdjustingHealth();
    weave::Routine Flashing();

    int executionOrder() const override { return -100; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(weave::Collider& other) override;
    void OnDestroy() override;

    /// Where the pointer is across the screen, 0 left to 1 right: the halves that steer.
    static float PointerViewportX(weave::World& world);
    /// The heading in degrees within (-180, 180], 0 straight ahead.
    static float NormalisedYaw(const weave::Transform& t);

private:
    void SetPlayerState(::PlayerState value);
    void TakeLookFromCharacter();
    void Steer(float viewportX);
    /// `x` held to where the body touches a wall, unless the car already stands further out.
    float KeepOffWalls(float x) const;
    void CreateTrails();
    void DetachTrails();
    void ReviveRestore();
    void SetFullHealth();
    void UpdateHealthBar();
    /// Game over or the revive offer, once health ran out.
    void EndOfLife();
    void SetYaw(float degrees);
};
