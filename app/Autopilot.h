#pragma once
// The simulator's driver: decides each frame which half of the screen to hold.
//
// It plays by looking ahead. A few times a second it tries a handful of sideways aims (the
// lane centres and the lines between them), drives each forward in its head for about a
// second and a half with the vehicle's own steering rules, moves the traffic as the cars
// move (standing until the vehicle is near, then straight ahead), and keeps the aim that
// meets a car latest, preferring pickups it needs and the aim it already had. Every frame
// it turns towards the kept aim. It reads the world and never changes it.

#include <vector>

#include "engine/core/Math.h"

class GameManager;
class PlayerController;

class Autopilot {
public:
    /// -1 hold the left half, +1 the right half, 0 let go.
    float steer(GameManager& game, PlayerController& player);

private:
    struct Box {
        weave::Vec3 center, extents;
        /// A car already driving (a standing one starts when the vehicle comes near).
        bool moving = false;
        /// 0 a car, 1 a money pack, 2 a health pack.
        int kind = 0;
    };
    struct Plan {
        float aimX = 0;
        float firstHit = 0;
        float value = 0;
    };

    void gatherObstacles(GameManager& game, const PlayerController& player);
    void gatherAims(GameManager& game);
    Plan tryAim(float aimX, const PlayerController& player, float carSpeed, float minDistance);
    float sideFor(float aimX, const PlayerController& player) const;

    std::vector<Box> boxes_;
    std::vector<float> aims_;
    weave::Bounds body_;
    std::vector<weave::Vec3> trialCenters_;
    std::vector<char> trialMoving_;
    float aimX_ = 0;
    bool haveAim_ = false;
    int framesToPlan_ = 0;
};
