/*
 * Supplies the measurements from which cars are assembled; no mesh is made here. A small function
 * per shape starts from the defaults of BodyPlan and overrides what differs, and bodyPlan()
 * gathers the results in one table on its first call, then hands out references into it. The car
 * assembly reads profile points by position, so each profile keeps the same order: rear bottom,
 * front bottom, top of the nose, front edge of the deck, rear end of the deck.
 */
#include "game/art/VehicleBodies.h"

#include <array>

namespace art {

namespace {

// Fractions of the cabin side, rear pane first, with 0.06 left between the panes as a pillar. The
// plans copy these vectors, so bodyPlan() must not be called before this file's globals are
// initialised, for example from another file's global initialiser.
const std::vector<WindowPane> kTwoPanes = {{0.05f, 0.47f, 0.12f, 0.86f}, {0.53f, 0.95f, 0.12f, 0.86f}};
const std::vector<WindowPane> kOnePane = {{0.07f, 0.93f, 0.12f, 0.86f}};

BodyPlan hatchback() {
    BodyPlan p;
    p.name = "hatchback";
    p.profile = {{-1.85f, 0.22f}, {1.85f, 0.22f}, {1.85f, 0.65f}, {1.2f, 0.88f}, {-1.85f, 0.88f}};
    // These repeat the z of the profile's ends and must change with them, or lights and bumpers
    // come away from the body. The light height has to fall on the upright part of the nose, here
    // between 0.22 and 0.65.
    p.frontZ = 1.85f, p.rearZ = -1.85f, p.lightHeight = 0.52f;
    p.cabinBottom = 0.88f, p.cabinTop = 1.5f;
    // The cabin's front foot at 1.15 stays behind the deck's front edge at 1.2, so it doesn't hang
    // over the sloping nose.
    p.cabinRearBottom = -1.8f, p.cabinFrontBottom = 1.15f, p.cabinRearTop = -1.65f, p.cabinFrontTop = 0.2f;
    p.sidePanes = kTwoPanes;
    p.frontAxle = 1.2f, p.rearAxle = -1.2f;
    return p;
}

BodyPlan sportsCar() {
    BodyPlan p;
    p.name = "sportsCar";
    p.halfWidth = 0.95f;
    p.profile = {{-2.1f, 0.2f}, {2.15f, 0.2f}, {2.15f, 0.46f}, {1.0f, 0.66f}, {-2.1f, 0.7f}};
    p.frontZ = 2.15f, p.rearZ = -2.1f, p.lightHeight = 0.39f;
    p.cabinBottom = 0.68f, p.cabinTop = 1.12f;
    p.cabinRearBottom = -1.4f, p.cabinFrontBottom = 0.9f, p.cabinRearTop = -0.9f, p.cabinFrontTop = -0.05f;
    p.cabinHalfWidthBottom = 0.82f, p.cabinHalfWidthTop = 0.6f;
    p.sidePanes = kOnePane;
    p.frontAxle = 1.35f, p.rearAxle = -1.3f;
    p.extras = kSpoiler;
    return p;
}

BodyPlan pickup() {
    BodyPlan p;
    p.name = "pickup";
    p.profile = {{-2.2f, 0.38f}, {2.2f, 0.38f}, {2.2f, 0.85f}, {1.5f, 1.0f}, {-2.2f, 1.0f}};
    p.frontZ = 2.2f, p.rearZ = -2.2f, p.lightHeight = 0.72f;
    p.cabinBottom = 1.0f, p.cabinTop = 1.7f;
    // The space behind the cab becomes the bed: it runs from the rear at -2.2 to just short of
    // -0.35.
    p.cabinRearBottom = -0.35f, p.cabinFrontBottom = 1.25f, p.cabinRearTop = -0.3f, p.cabinFrontTop = 0.6f;
    p.cabinHalfWidthBottom = 0.88f, p.cabinHalfWidthTop = 0.8f;
    p.sidePanes = kOnePane;
    p.wheelRadius = 0.42f;
    p.frontAxle = 1.45f, p.rearAxle = -1.4f;
    p.extras = kPickupBed;
    return p;
}

BodyPlan van() {
    BodyPlan p;
    p.name = "van";
    p.profile = {{-2.2f, 0.3f}, {2.2f, 0.3f}, {2.2f, 0.8f}, {1.7f, 1.0f}, {-2.2f, 1.0f}};
    p.frontZ = 2.2f, p.rearZ = -2.2f, p.lightHeight = 0.62f;
    p.cabinBottom = 1.0f, p.cabinTop = 1.95f;
    p.cabinRearBottom = -2.2f, p.cabinFrontBottom = 1.65f, p.cabinRearTop = -2.15f, p.cabinFrontTop = 0.9f;
    p.cabinHalfWidthBottom = 0.92f, p.cabinHalfWidthTop = 0.86f;
    // Only the cab has side windows; the load space is closed.
    p.sidePanes = {{0.66f, 0.95f, 0.3f, 0.88f}, {0.36f, 0.62f, 0.3f, 0.88f}};
    p.wheelRadius = 0.38f;
    p.frontAxle = 1.5f, p.rearAxle = -1.5f;
    return p;
}

BodyPlan muscleCar() {
    BodyPlan p;
    p.name = "muscleCar";
    p.halfWidth = 0.95f;
    p.profile = {{-2.25f, 0.22f}, {2.25f, 0.22f}, {2.25f, 0.62f}, {2.0f, 0.8f}, {-2.25f, 0.82f}};
    p.frontZ = 2.25f, p.rearZ = -2.25f, p.lightHeight = 0.45f;
    p.cabinBottom = 0.81f, p.cabinTop = 1.32f;
    // The cabin ends early to leave a long hood. The scoop takes z = 0.9 to 1.55 of it, with
    // stripes before and behind.
    p.cabinRearBottom = -1.5f, p.cabinFrontBottom = 0.5f, p.cabinRearTop = -1.2f, p.cabinFrontTop = -0.15f;
    p.cabinHalfWidthBottom = 0.85f, p.cabinHalfWidthTop = 0.72f;
    p.sidePanes = kOnePane;
    p.wheelRadius = 0.39f;
    p.frontAxle = 1.45f, p.rearAxle = -1.45f;
    p.extras = kHoodScoop | kStripes;
    return p;
}

BodyPlan suv() {
    BodyPlan p;
    p.name = "suv";
    p.profile = {{-2.15f, 0.4f}, {2.15f, 0.4f}, {2.15f, 0.9f}, {1.6f, 1.05f}, {-2.15f, 1.05f}};
    p.frontZ = 2.15f, p.rearZ = -2.15f, p.lightHeight = 0.76f;
    p.cabinBottom = 1.05f, p.cabinTop = 1.78f;
    p.cabinRearBottom = -2.1f, p.cabinFrontBottom = 1.3f, p.cabinRearTop = -2.0f, p.cabinFrontTop = 0.5f;
    p.cabinHalfWidthBottom = 0.9f, p.cabinHalfWidthTop = 0.82f;
    p.sidePanes = kTwoPanes;
    p.wheelRadius = 0.44f;
    p.frontAxle = 1.4f, p.rearAxle = -1.4f;
    p.extras = kRoofRack;
    return p;
}

BodyPlan sedan() {
    BodyPlan p;
    p.name = "sedan";
    p.profile = {{-2.2f, 0.24f}, {2.2f, 0.24f}, {2.2f, 0.62f}, {1.6f, 0.82f}, {-2.2f, 0.84f}};
    p.frontZ = 2.2f, p.rearZ = -2.2f, p.lightHeight = 0.5f;
    p.cabinBottom = 0.83f, p.cabinTop = 1.42f;
    p.cabinRearBottom = -1.35f, p.cabinFrontBottom = 0.95f, p.cabinRearTop = -0.85f, p.cabinFrontTop = 0.3f;
    p.sidePanes = kTwoPanes;
    p.frontAxle = 1.35f, p.rearAxle = -1.35f;
    return p;
}

}  // namespace

const BodyPlan& bodyPlan(BodyShape shape) {
    // Entries follow the order of BodyShape, since the enum value is the index. A shape added
    // without its plan here would get a default one with an empty profile. The index isn't
    // checked, so `shape` must be a named enumerator.
    static const std::array<BodyPlan, kBodyShapeCount> plans = {hatchback(), sportsCar(), pickup(), van(),
                                                                muscleCar(), suv(),       sedan()};
    return plans[static_cast<size_t>(shape)];
}

}  // namespace art
