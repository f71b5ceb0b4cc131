#pragma once
// The road's measures, shared by the track, the vehicle's wall limit and the camera's view.
//
// Three lanes with the middle one on the start line, so a car that is never steered meets
// traffic. World units.

namespace track {

inline constexpr int kLanes = 3;
inline constexpr float kLaneWidth = 4;
inline constexpr float kRoadWidth = kLanes * kLaneWidth;
inline constexpr float kSegmentLength = 60;
inline constexpr float kWallHeight = 1.2f;
inline constexpr float kWallThickness = 0.5f;

/// x of the lane's centre line; lane 0 is the leftmost.
constexpr float laneX(int lane) { return (static_cast<float>(lane) - (kLanes - 1) / 2.0f) * kLaneWidth; }

}  // namespace track
