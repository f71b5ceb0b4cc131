#pragma once
// The body shapes shared by the player's characters and the traffic: each a side profile
// for the lower body, a cabin on top, wheels and a few extras that make its silhouette.
// Cars face +z with their wheels on y = 0.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace art {

enum class BodyShape : uint8_t { Hatchback, SportsCar, Pickup, Van, MuscleCar, Suv, Sedan };
inline constexpr int kBodyShapeCount = 7;

enum BodyExtra : uint32_t {
    kSpoiler = 1u << 0,
    kHoodScoop = 1u << 1,
    kStripes = 1u << 2,
    kPickupBed = 1u << 3,
    kRoofRack = 1u << 4,
};

/// A window on a cabin face, in that face's parameters: u from rear to front (or left to
/// right), v from bottom to top.
struct WindowPane {
    float u0, u1, v0, v1;
};

struct BodyPlan {
    const char* name = "";
    float halfWidth = 0.92f;
    /// The lower body's side profile, (z, y) points of a convex polygon. Its front and rear
    /// ends are vertical around `lightHeight`, where the lights go.
    std::vector<weave::Vec2> profile;
    float frontZ = 2, rearZ = -2;
    float lightHeight = 0.5f;

    // The cabin: a hexahedron standing on the body.
    float cabinBottom = 0.85f, cabinTop = 1.45f;
    float cabinRearBottom = -1.4f, cabinFrontBottom = 1.0f;
    float cabinRearTop = -0.9f, cabinFrontTop = 0.3f;
    float cabinHalfWidthBottom = 0.86f, cabinHalfWidthTop = 0.72f;
    std::vector<WindowPane> sidePanes;
    bool rearWindow = true;

    float wheelRadius = 0.36f;
    float frontAxle = 1.3f, rearAxle = -1.3f;
    uint32_t extras = 0;
};

const BodyPlan& bodyPlan(BodyShape shape);

}  // namespace art
