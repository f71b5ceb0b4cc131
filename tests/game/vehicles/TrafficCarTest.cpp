// Traffic cars on the real gameplay scene: waiting for the vehicle, driving ahead, being
// hit, and being switched off.

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/vehicles/CarController.h"
#include "tests/game/vehicles/VehicleFixture.h"

using weave::Color;
using weave::Vec3;

namespace {

class TrafficCarTest : public VehicleFixture {
protected:
    /// A car from the pool placed as the spawner places one, `offset` from the vehicle.
    CarController& placeCar(Vec3 offset) {
        const Vec3 at = position() + offset;
        game().CreateCar(at);
        // Placed within its first frame of motion, at most.
        for (CarController* car : game().listCarControl) {
            if (car->sceneObject().activeInHierarchy() &&
                weave::distance(car->transform().position(), at) < 0.5f)
                return *car;
        }
        ADD_FAILURE() << "no car placed at the spot";
        return *game().listCarControl.front();
    }
    /// A car placed in the vehicle's lane that meets it a few frames later: ahead of a
    /// driving vehicle, behind a standing one. A car touched in its very first frame would
    /// be put back by its own reset, which comes a frame after placing.
    CarController& hitCar(float dz = 8) {
        CarController& car = placeCar({0, 0, dz});
        for (int frame = 0; frame < 60 && !car.isImpact; ++frame) step();
        EXPECT_TRUE(car.isImpact) << "the vehicle ran into the car";
        return car;
    }
    weave::Collider& vehicleCollider() { return *player().meshCollider; }
};

TEST_F(TrafficCarTest, WaitsUntilTheVehicleIsWithinFiftyUnitsThenDrivesAhead) {
    startPlaying();
    step(60);
    CarController& car = placeCar({3.3f, 0, 60});
    const Vec3 placed = car.transform().position();
    ASSERT_EQ(placed, position() + Vec3(3.3f, 0, 60)) << "waiting from the start";
    bool started = false;
    for (int frame = 0; frame < 120; ++frame) {
        const float d = weave::distance(car.transform().position(), position());
        const float zBefore = car.transform().position().z;
        step();
        const float moved = car.transform().position().z - zBefore;
        if (d > 51) {
            EXPECT_EQ(car.transform().position(), placed) << "frame " << frame;
        }
        if (d < 49) {
            EXPECT_NEAR(moved, 15 * dt(), 1e-4f) << "frame " << frame;
            started = true;
        }
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(car.transform().position().x, placed.x) << "straight along +z";
}

TEST_F(TrafficCarTest, AHitWhilePlayingCostsOneDrawAndOneSound) {
    startPlaying();
    step(60);
    const float before = player().currentHealth;
    CarController& car = hitCar();
    EXPECT_TRUE(car.isImpact);
    EXPECT_FALSE(car.rigid->isKinematic);
    EXPECT_FALSE(car.meshCollider->isTrigger);
    const float damage = before - player().currentHealth;
    EXPECT_GE(damage, 5);
    EXPECT_LE(damage, 10);
    EXPECT_EQ(played(soundService().hitCar), 1);

    run(0.6);
    car.OnTriggerEnter(vehicleCollider());
    EXPECT_EQ(before - player().currentHealth, damage) << "a hit car is not hit again";
    EXPECT_EQ(played(soundService().hitCar), 1);
}

TEST_F(TrafficCarTest, AHitCarIsThrownFlashesAndBurnsWithItsOwnLookInBetween) {
    startPlaying();
    step(60);
    CarController& car = hitCar();
    const auto texture = car.mainTexture;
    ASSERT_TRUE(texture) << "the car's palette was captured at its first reset";
    EXPECT_FALSE(car.render->material().mainTexture);
    EXPECT_EQ(car.render->material().color, Color::white());
    run(0.16);
    EXPECT_EQ(car.render->material().mainTexture, texture);
    ASSERT_GT(car.transform().childCount(), 0) << "the fire rides on the car";
    EXPECT_GT(car.transform().position().y, 0.1f) << "thrown up";
    // The flashing ends about 1.35 s after the hit, before the recycler's volume passes the
    // car at about 1.8 s.
    run(1.5);
    ASSERT_TRUE(car.sceneObject().activeInHierarchy());
    EXPECT_EQ(car.render->material().color, game().carBurningColor);
}

TEST_F(TrafficCarTest, AHitOutsidePlayingThrowsTheCarButDealsNoDamage) {
    startPlaying();
    step(60);
    game().Revive();
    const float before = player().currentHealth;
    CarController& car = hitCar(-6);
    EXPECT_TRUE(car.isImpact);
    EXPECT_FALSE(car.rigid->isKinematic);
    EXPECT_EQ(player().currentHealth, before);
    EXPECT_EQ(played(soundService().hitCar), 0);
}

TEST_F(TrafficCarTest, ACarFallenBelowTheTrackIsSwitchedOffWithItsLookRestored) {
    startPlaying();
    step(60);
    CarController& car = hitCar();
    run(0.2);
    ASSERT_GT(car.transform().childCount(), 0);
    weave::SceneObject& fire = car.transform().child(0)->sceneObject();
    car.transform().setPosition({car.transform().position().x, -3, car.transform().position().z});
    step();
    EXPECT_FALSE(car.sceneObject().activeSelf());
    EXPECT_EQ(car.render->material().color, car.originalColor);
    EXPECT_EQ(fire.transform().parent(), nullptr);
    EXPECT_FALSE(fire.activeSelf());
}

struct ScreenEdgeCase {
    const char* name;
    Vec3 offsetFromCamera;
    bool switchedOff;
};

class ReviveScreenEdgeTest : public TrafficCarTest, public ::testing::WithParamInterface<ScreenEdgeCase> {};

// Only the top and right edges count, a tenth of the screen beyond them.
TEST_P(ReviveScreenEdgeTest, CarsBeyondTheTopOrRightEdgeAreSwitchedOffDuringTheReviveOffer) {
    startPlaying();
    step(90);  // the segments laid so far have placed their traffic: none takes this car again
    game().Revive();
    const Vec3 cam = weave::Camera::main(world)->transform().position();
    CarController& car = placeCar(cam + GetParam().offsetFromCamera - position());
    const Vec3 placed = car.transform().position();
    step(2);
    EXPECT_EQ(!car.sceneObject().activeSelf(), GetParam().switchedOff);
    if (!GetParam().switchedOff) {
        EXPECT_EQ(car.transform().position(), placed) << "still waiting there";
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, ReviveScreenEdgeTest,
                         ::testing::Values(ScreenEdgeCase{"OnScreen", {0, -8, 80}, false},
                                           ScreenEdgeCase{"AboveTheTop", {0, 60, 80}, true},
                                           ScreenEdgeCase{"BeyondTheRight", {60, -8, 40}, true},
                                           ScreenEdgeCase{"BeyondTheLeft", {-60, -8, 40}, false},
                                           ScreenEdgeCase{"BelowTheBottom", {0, -80, 20}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficCarTest, ARespawnContactSwitchesTheCarOff) {
    startPlaying();
    step(30);
    CarController& car = placeCar({3.3f, 0, 80});
    weave::SceneObject* respawn = world.find("Respawn");
    ASSERT_NE(respawn, nullptr);
    car.OnTriggerEnter(*respawn->getComponent<weave::Collider>());
    EXPECT_FALSE(car.sceneObject().activeSelf());
}

}  // namespace
