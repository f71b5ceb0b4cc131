// Near misses on the real gameplay scene: a car passed with little air between the sides
// counts, one passed wide or touched does not, and near misses close together make a streak.

#include <gtest/gtest.h>

#include <vector>

#include "game/screens/gameplay/hud/RunTally.h"
#include "game/vehicles/CarController.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace {

class NearMissTest : public VehicleFixture {
protected:
    NearMissTest() {
        RunTally::NearMissed.subscribe(this,
                                       [this](int, int streak, weave::Vec3) { streaks.push_back(streak); });
    }
    ~NearMissTest() override { RunTally::NearMissed.unsubscribe(this); }

    void startOnAnEmptyRoad() {
        startPlaying();
        game().minCarOnOnePath = game().maxCarOnOnePath = 0;
        run(2);
    }
    /// A car from the pool `ahead` units in front of the vehicle, with `air` world units
    /// between its side and the vehicle's (negative: they overlap).
    CarController& carBeside(float air, float ahead = 25) {
        const weave::Vec3 at = position() + weave::Vec3{0, 0, ahead};
        game().CreateCar(at);
        CarController* placed = nullptr;
        for (CarController* car : game().listCarControl)
            if (car->sceneObject().activeInHierarchy() &&
                weave::distance(car->transform().position(), at) < 0.5f)
                placed = car;
        EXPECT_TRUE(placed);
        step();
        const float sides =
            placed->meshCollider->bounds().extents.x + player().meshCollider->bounds().extents.x;
        weave::Vec3 p = placed->transform().position();
        p.x = position().x + sides + air;
        placed->transform().setPosition(p);
        return *placed;
    }
    /// Long enough for the vehicle to pass a car placed 25 units ahead.
    void pass() { run(2.5); }

    std::vector<int> streaks;
};

TEST_F(NearMissTest, OnlyACarPassedCloseWithoutTouchingCounts) {
    struct Case {
        const char* name;
        float air;
        int nearMisses;
    };
    for (const Case& c : {Case{"close", 0.4f, 1}, Case{"just inside the gap", 1.2f, 1}, Case{"wide", 2.0f, 0},
                          Case{"touched", -0.3f, 0}}) {
        SCOPED_TRACE(c.name);
        startOnAnEmptyRoad();
        CarController& car = carBeside(c.air);
        pass();
        EXPECT_EQ(RunTally::Instance()->nearMisses(), c.nearMisses);
        EXPECT_EQ(car.isImpact, c.air < 0);
        streaks.clear();
    }
}

TEST_F(NearMissTest, NearMissesWithinThreeSecondsMakeAStreak) {
    startOnAnEmptyRoad();
    carBeside(0.5f);
    pass();
    carBeside(0.5f);
    pass();
    run(4);  // the streak runs out
    carBeside(0.5f);
    pass();
    EXPECT_EQ(streaks, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(RunTally::Instance()->bestStreak(), 2);
    EXPECT_EQ(RunTally::Instance()->nearMisses(), 3);
}

}  // namespace
