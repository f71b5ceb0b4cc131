#pragma once
// Building blocks for the screens' layouts: elements placed on the portrait reference canvas
// (1080 × 1920; on a landscape screen at least 1920 × 1080) by an anchor point of their
// parent and the offset of their centre from it, and the few colours every screen shares.
// Sizes keep to what a thumb and an eye need on a 360 × 640 phone, where a reference pixel
// is a third of a CSS pixel: text of at least kMinFontSize, buttons of at least
// kMinButtonSide. Buttons are rounded, with an icon and/or a
// caption; their pressed and dimmed looks come from the Button itself.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace weave {
class Button;
class Canvas;
class Image;
class Label;
class SceneObject;
class Transform;
class World;
}  // namespace weave

namespace screenkit {

// Anchor points, fractions of the parent rectangle.
inline constexpr weave::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr weave::Vec2 kCenter{0.5f, 0.5f};
inline constexpr weave::Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

/// Label size (baseline to baseline) whose letters are 12 CSS pixels on a 360-wide phone.
inline constexpr float kMinFontSize = 42;
/// 44 CSS pixels on a 360-wide phone.
inline constexpr float kMinButtonSide = 132;

// The palette of the screens.
inline constexpr weave::Color kInk{0.08f, 0.09f, 0.12f, 1};
inline constexpr weave::Color kCard{0.11f, 0.13f, 0.19f, 0.92f};
inline constexpr weave::Color kDim{0.02f, 0.03f, 0.06f, 0.62f};
inline constexpr weave::Color kWhite{1, 1, 1, 1};
inline constexpr weave::Color kGold{1.0f, 0.78f, 0.18f, 1};
inline constexpr weave::Color kGreen{0.22f, 0.78f, 0.44f, 1};
inline constexpr weave::Color kBlue{0.2f, 0.56f, 0.98f, 1};
inline constexpr weave::Color kRed{0.92f, 0.24f, 0.22f, 1};
inline constexpr weave::Color kGrey{0.42f, 0.46f, 0.54f, 1};

/// The colour of the icon and caption on a button's `face`: white, or ink on a face as light
/// as the gold, where white reads at about 1.6:1 and ink at over 10:1.
weave::Color inkOn(weave::Color face);

/// A canvas on its own root object, with the reference canvas of the game.
weave::Canvas* canvas(weave::World& world, const std::string& name, int sortingOrder = 0);
/// An element covering its whole parent.
weave::SceneObject* stretched(weave::World& world, const std::string& name, weave::Transform& parent);
/// An element of `size` whose centre sits at `offset` from the `anchor` point of the parent.
weave::SceneObject* element(weave::World& world, const std::string& name, weave::Transform& parent,
                            weave::Vec2 anchor, weave::Vec2 offset, weave::Vec2 size);

/// Gives `obj` its place on a landscape screen: the same kind of anchor point and offset,
/// keeping its size unless `size` is given.
void inLandscape(weave::SceneObject& obj, weave::Vec2 anchor, weave::Vec2 offset, weave::Vec2 size = {0, 0});
/// Makes a stretched background reach the screen's edges, across the safe area's insets.
void bleed(weave::SceneObject& obj);

/// A flat rounded shape; `radius` in reference pixels (half the shorter side: a circle).
weave::Image* shape(weave::World& world, const std::string& name, weave::Transform& parent,
                    weave::Vec2 anchor, weave::Vec2 offset, weave::Vec2 size, weave::Color color,
                    float radius = 0);
/// One of the art's round icons, tinted; it never catches the pointer.
weave::Image* icon(weave::World& world, const std::string& name, weave::Transform& parent, weave::Vec2 anchor,
                   weave::Vec2 offset, float size, const std::string& iconName, weave::Color color = kWhite);
/// White bold text with a dark rim.
weave::Label* label(weave::World& world, const std::string& name, weave::Transform& parent,
                    weave::Vec2 anchor, weave::Vec2 offset, weave::Vec2 size, const std::string& text,
                    float fontSize);

/// What a button shows.
struct ButtonLook {
    weave::Color color = kBlue;
    /// Art icon name, or empty for a caption-only button.
    std::string iconName;
    /// Caption, or empty for an icon-only button.
    std::string caption;
    float fontSize = 52;
    /// Reference pixels; negative means half the shorter side (a round button).
    float radius = -1;
};
/// A button on an object named `name`, with a background shape and its icon and caption in
/// inkOn(look.color).
weave::Button* button(weave::World& world, const std::string& name, weave::Transform& parent,
                      weave::Vec2 anchor, weave::Vec2 offset, weave::Vec2 size, const ButtonLook& look,
                      std::function<void()> onClick);

}  // namespace screenkit
