// The round icons of the screens, white on transparent so an image colour tints them. Each
// is a distance function over the -1..1 square, kept within a circle of about 0.8 so it sits
// inside a round button; thick strokes keep them readable at phone size.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/Raster.h"

namespace art {

using namespace raster;

namespace {

constexpr int kIconPixels = 128;

// Subtracting a constant from a distance grows the outline by that much and rounds its corners.
// Here the tip moves from 0.7 to 0.76, still inside the 0.8 circle; the other icons use the same
// trick.
float playIcon(Vec2 p) { return polygon(p, {{-0.36f, 0.62f}, {-0.36f, -0.62f}, {0.7f, 0}}) - 0.06f; }

float restartIcon(Vec2 p) {
    // A clockwise arrow round a gap at the top right, its head at the top pointing right.
    float ring = arc(p, {0, 0}, 0.52f, 0.11f, 250, 148);
    // The ring covers 250 ± 148 degrees, that is 102 round to 38, and the head sits at 100
    // degrees, just past the ring's end.
    Vec2 end{0.52f * std::cos(100 * weave::kDeg2Rad), 0.52f * std::sin(100 * weave::kDeg2Rad)};
    // The clockwise tangent and the outward normal at 100 degrees, written out as rounded sines
    // and cosines. Moving the head to another angle means changing these too.
    Vec2 t{0.985f, 0.174f}, n{-0.174f, 0.985f};
    // The base lies 0.04 behind `end`, while the ring stops only about 0.02 behind it, so the two
    // overlap without a seam.
    float head = polygon(p, {end + t * 0.28f, end - t * 0.04f + n * 0.27f, end - t * 0.04f - n * 0.27f});
    return unite(ring, head);
}

float carIcon(Vec2 p) {
    float body = roundBox(p, {0, -0.1f}, {0.78f, 0.2f}, 0.1f);
    float cabin = polygon(p, {{-0.48f, 0.05f}, {0.36f, 0.05f}, {0.16f, 0.44f}, {-0.34f, 0.44f}}) - 0.05f;
    float windows = unite(polygon(p, {{-0.38f, 0.1f}, {-0.1f, 0.1f}, {-0.1f, 0.35f}, {-0.29f, 0.35f}}),
                          polygon(p, {{-0.02f, 0.1f}, {0.24f, 0.1f}, {0.11f, 0.35f}, {-0.02f, 0.35f}}));
    float shape = subtract(unite(body, cabin), windows);
    for (float x : {-0.45f, 0.45f}) {
        // Cut the wheel arch before adding the wheel, or the cut would remove the wheel as well.
        // Radii 0.25 and 0.18 leave a clear gap of 0.07 round each wheel.
        shape = subtract(shape, circle(p, {x, -0.32f}, 0.25f));
        shape = unite(shape, circle(p, {x, -0.32f}, 0.18f));
    }
    return shape;
}

float upgradeIcon(Vec2 p) {
    float head = polygon(p, {{-0.55f, 0.05f}, {0.55f, 0.05f}, {0, 0.68f}}) - 0.04f;
    float shaft = roundBox(p, {0, -0.3f}, {0.2f, 0.42f}, 0.04f);
    return unite(head, shaft);
}

// Draws all the teeth with one box: the point is turned back by the angle of its nearest tooth, so
// that tooth always lies along +x. With 8 teeth a sector is 45 degrees; a point at 50 degrees
// rounds to tooth 1 and is tested at 5 degrees.
float gearIcon(Vec2 p) {
    constexpr int kTeeth = 8;
    float sector = 2.0f * weave::kPi / kTeeth;
    float a = std::atan2(p.y, p.x);
    float turn = std::round(a / sector) * sector * weave::kRad2Deg;
    Vec2 q = rotate(p, {0, 0}, -turn);
    float teeth = roundBox(q, {0.6f, 0}, {0.17f, 0.14f}, 0.04f);
    // The teeth start at 0.43, inside the 0.52 disc, so they join it. The hole is cut last, from
    // the joined shape.
    return subtract(unite(circle(p, {0, 0}, 0.52f), teeth), circle(p, {0, 0}, 0.2f));
}

float backIcon(Vec2 p) {
    float head = polygon(p, {{-0.7f, 0}, {-0.12f, 0.55f}, {-0.12f, -0.55f}}) - 0.04f;
    float shaft = roundBox(p, {0.22f, 0}, {0.44f, 0.16f}, 0.04f);
    return unite(head, shaft);
}

// Draws a right-pointing chevron and flips x for the left one. `direction` must be 1 or -1, since
// another factor would stretch the shape and spoil its distances.
float chevron(Vec2 p, float direction) {
    Vec2 q{p.x * direction, p.y};
    return unite(segment(q, {-0.2f, 0.52f}, {0.28f, 0}, 0.14f),
                 segment(q, {0.28f, 0}, {-0.2f, -0.52f}, 0.14f));
}

// Shared by both sound icons; it stays left of x = 0 so that the waves or the cross fit beside it.
float speaker(Vec2 p) {
    float magnet = roundBox(p, {-0.5f, 0}, {0.16f, 0.2f}, 0.03f);
    float cone = polygon(p, {{-0.4f, 0.2f}, {-0.04f, 0.52f}, {-0.04f, -0.52f}, {-0.4f, -0.2f}}) - 0.03f;
    return unite(magnet, cone);
}

float soundOnIcon(Vec2 p) {
    // Both waves are centred on the cone's mouth. The inner one ends at 0.37 and the outer one
    // begins at 0.49, which keeps them apart.
    float waves = unite(arc(p, {-0.04f, 0}, 0.3f, 0.07f, 0, 45), arc(p, {-0.04f, 0}, 0.56f, 0.07f, 0, 45));
    return unite(speaker(p), waves);
}

float soundOffIcon(Vec2 p) {
    Vec2 c{0.42f, 0};
    float cross = unite(segment(p, c + Vec2{-0.2f, -0.2f}, c + Vec2{0.2f, 0.2f}, 0.08f),
                        segment(p, c + Vec2{-0.2f, 0.2f}, c + Vec2{0.2f, -0.2f}, 0.08f));
    return unite(speaker(p), cross);
}

float notes(Vec2 p) {
    float heads =
        unite(ellipse(p, {-0.36f, -0.42f}, {0.2f, 0.14f}, 20), ellipse(p, {0.34f, -0.3f}, {0.2f, 0.14f}, 20));
    float stems = unite(box(p, {-0.2f, 0.05f}, {0.055f, 0.46f}), box(p, {0.5f, 0.17f}, {0.055f, 0.46f}));
    // The beam's ends match the outer edges of the stems, -0.2 - 0.055 and 0.5 + 0.055, and its
    // slanted band covers both stem tops. Moving a stem means moving the beam too.
    float beam = polygon(p, {{-0.255f, 0.36f}, {0.555f, 0.48f}, {0.555f, 0.66f}, {-0.255f, 0.54f}});
    return unite(unite(heads, stems), beam);
}

float musicOnIcon(Vec2 p) { return notes(p); }

float musicOffIcon(Vec2 p) {
    // A slash with a clear gap round it, so it reads against the notes.
    Vec2 a{-0.62f, 0.62f}, b{0.62f, -0.62f};
    // The cut has half width 0.15 and the slash 0.07, leaving 0.08 clear on each side. The slash
    // is added after the cut, which would otherwise erase it.
    return unite(subtract(notes(p), segment(p, a, b, 0.15f)), segment(p, a, b, 0.07f));
}

float shareIcon(Vec2 p) {
    Vec2 top{0.38f, 0.45f}, mid{-0.38f, 0}, bottom{0.38f, -0.45f};
    float dots = unite(unite(circle(p, top, 0.19f), circle(p, mid, 0.19f)), circle(p, bottom, 0.19f));
    // The links run to the centres of the dots, so they stay joined if the dots change size.
    float links = unite(segment(p, mid, top, 0.075f), segment(p, mid, bottom, 0.075f));
    return unite(dots, links);
}

float facebookIcon(Vec2 p) {
    // Adding 0.08 to x draws the whole letter 0.08 further left, to balance the hook on its right.
    Vec2 q{p.x + 0.08f, p.y};
    float stem = box(q, {0.0f, -0.2f}, {0.13f, 0.55f});
    // A quarter ring from 90 to 180 degrees: it ends at (0, 0.35), right on top of the stem, and
    // at (0.3, 0.65), where the tip takes over.
    float hook = arc(q, {0.3f, 0.35f}, 0.3f, 0.13f, 135, 45);
    float tip = box(q, {0.38f, 0.65f}, {0.09f, 0.13f});
    float bar = box(q, {0.05f, 0.12f}, {0.33f, 0.1f});
    return unite(unite(stem, hook), unite(tip, bar));
}

// Ten corners, 36 degrees apart, alternate between the two radii; starting at 90 degrees puts a
// point at the top.
float starShape(Vec2 p, Vec2 c, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        float a = (90.0f + 36.0f * static_cast<float>(i)) * weave::kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(p, v);
}

// A star reaches further above its centre than below it, 0.78 against about 0.63, so the centre is
// lowered by 0.05 to even it out.
float rateIcon(Vec2 p) { return starShape(p, {0, -0.05f}, 0.78f, 0.33f) - 0.03f; }

float giftIcon(Vec2 p) {
    float body = box(p, {0, -0.33f}, {0.52f, 0.36f});
    float lid = roundBox(p, {0, 0.14f}, {0.62f, 0.13f}, 0.03f);
    float ribbonGap = box(p, {0, -0.1f}, {0.06f, 0.7f});
    // Each loop is a ring with a 60 degree gap facing down towards the middle. The bow is joined
    // after the ribbon gap is cut, so the gap doesn't split it.
    float bow =
        unite(arc(p, {-0.2f, 0.45f}, 0.15f, 0.06f, 150, 150), arc(p, {0.2f, 0.45f}, 0.15f, 0.06f, 30, 150));
    return unite(subtract(unite(body, lid), ribbonGap), bow);
}

float videoIcon(Vec2 p) {
    float body = roundBox(p, {-0.16f, 0}, {0.46f, 0.34f}, 0.1f);
    float lens = polygon(p, {{0.26f, 0}, {0.72f, 0.32f}, {0.72f, -0.32f}}) - 0.03f;
    return unite(body, lens);
}

float coinIcon(Vec2 p) {
    // A rimmed disc with a star struck in its face.
    float disc = circle(p, {0, 0}, 0.8f);
    // The absolute value turns the 0.62 disc into a thin ring from 0.575 to 0.665, leaving a rim
    // out to 0.8 once it is cut away.
    float groove = std::fabs(circle(p, {0, 0}, 0.62f)) - 0.045f;
    float star = starShape(p, {0, -0.02f}, 0.42f, 0.18f) - 0.02f;
    return subtract(subtract(disc, groove), star);
}

float healthIcon(Vec2 p) {
    return unite(roundBox(p, {0, 0}, {0.23f, 0.66f}, 0.08f), roundBox(p, {0, 0}, {0.66f, 0.23f}, 0.08f));
}

float lockIcon(Vec2 p) {
    // A half ring on two short legs. The legs reach down to -0.05, below the body's top edge at
    // 0.05, so the shackle joins the body.
    float shackle =
        unite(arc(p, {0, 0.2f}, 0.32f, 0.1f, 90, 90),
              unite(box(p, {-0.32f, 0.08f}, {0.1f, 0.13f}), box(p, {0.32f, 0.08f}, {0.1f, 0.13f})));
    float body = roundBox(p, {0, -0.33f}, {0.54f, 0.38f}, 0.1f);
    float keyhole = unite(circle(p, {0, -0.26f}, 0.11f), box(p, {0, -0.44f}, {0.05f, 0.13f}));
    return unite(shackle, subtract(body, keyhole));
}

float pauseIcon(Vec2 p) {
    return unite(roundBox(p, {-0.26f, 0}, {0.15f, 0.56f}, 0.06f),
                 roundBox(p, {0.26f, 0}, {0.15f, 0.56f}, 0.06f));
}

float phone(Vec2 p) {
    float body = roundBox(p, {0, 0}, {0.26f, 0.5f}, 0.09f);
    // The screen is cut 0.04 above the centre, which leaves a deeper border below it than above.
    return subtract(body, roundBox(p, {0, 0.04f}, {0.16f, 0.32f}, 0.03f));
}

float vibrateOnIcon(Vec2 p) {
    // Two short wave strokes each side of the phone.
    float waves = unite(unite(arc(p, {0, 0}, 0.46f, 0.06f, 0, 35), arc(p, {0, 0}, 0.62f, 0.06f, 0, 30)),
                        unite(arc(p, {0, 0}, 0.46f, 0.06f, 180, 35), arc(p, {0, 0}, 0.62f, 0.06f, 180, 30)));
    return unite(phone(p), waves);
}

float vibrateOffIcon(Vec2 p) {
    Vec2 a{-0.6f, 0.6f}, b{0.6f, -0.6f};
    return unite(subtract(phone(p), segment(p, a, b, 0.15f)), segment(p, a, b, 0.07f));
}

// The half height equals the corner radius, so the ends are fully round. The middle line reaches
// furthest left.
float speedLines(Vec2 p) {
    return unite(unite(roundBox(p, {-0.36f, 0.3f}, {0.24f, 0.07f}, 0.07f),
                       roundBox(p, {-0.46f, 0}, {0.26f, 0.07f}, 0.07f)),
                 roundBox(p, {-0.36f, -0.3f}, {0.24f, 0.07f}, 0.07f));
}

float motionOnIcon(Vec2 p) { return unite(circle(p, {0.3f, 0}, 0.34f), speedLines(p)); }

float motionOffIcon(Vec2 p) {
    // Held still: the ball without its speed lines, struck through.
    Vec2 a{-0.6f, 0.6f}, b{0.6f, -0.6f};
    return unite(subtract(circle(p, {0, 0}, 0.4f), segment(p, a, b, 0.15f)), segment(p, a, b, 0.07f));
}

float installIcon(Vec2 p) {
    // An arrow down into a tray.
    float shaft = roundBox(p, {0, 0.2f}, {0.1f, 0.36f}, 0.03f);
    float head = polygon(p, {{-0.36f, -0.02f}, {0.36f, -0.02f}, {0, -0.4f}}) - 0.03f;
    float tray = unite(roundBox(p, {0, -0.6f}, {0.6f, 0.08f}, 0.04f),
                       unite(roundBox(p, {-0.52f, -0.44f}, {0.08f, 0.2f}, 0.04f),
                             roundBox(p, {0.52f, -0.44f}, {0.08f, 0.2f}, 0.04f)));
    return unite(unite(shaft, head), tray);
}

float discIcon(Vec2 p) { return circle(p, {0, 0}, 0.8f); }

// The table is built on the first call and lives until the program ends, so references to it stay
// valid. Its keys are the names that callers pass to `icon`.
const std::map<std::string, Shape>& iconShapes() {
    static const std::map<std::string, Shape> shapes = {
        {"play", playIcon},
        {"restart", restartIcon},
        {"character", carIcon},
        {"upgrade", upgradeIcon},
        {"settings", gearIcon},
        {"back", backIcon},
        {"sound_on", soundOnIcon},
        {"sound_off", soundOffIcon},
        {"music_on", musicOnIcon},
        {"music_off", musicOffIcon},
        {"share", shareIcon},
        {"facebook", facebookIcon},
        {"rate", rateIcon},
        {"gift", giftIcon},
        {"video", videoIcon},
        {"coin", coinIcon},
        {"health", healthIcon},
        {"lock", lockIcon},
        {"pause", pauseIcon},
        {"vibrate_on", vibrateOnIcon},
        {"vibrate_off", vibrateOffIcon},
        {"motion_on", motionOnIcon},
        {"motion_off", motionOffIcon},
        {"install", installIcon},
        {"arrow_left", [](Vec2 p) { return chevron(p, -1); }},
        {"arrow_right", [](Vec2 p) { return chevron(p, 1); }},
    };
    return shapes;
}

}  // namespace

// Looks in the cache first, then in the shape table, and paints an icon only the first time it is
// asked for. Only names from the table are stored in `cache.icons`, so that map can't outgrow the
// table.
TexturePtr icon(Cache& cache, const std::string& name) {
    auto it = cache.icons.find(name);
    if (it != cache.icons.end()) return it->second;
    const auto& shapes = iconShapes();
    auto shape = shapes.find(name);
    // Unknown names share one disc rather than growing the cache without bound.
    if (shape == shapes.end())
        return once(cache.iconDisc, [] { return paintShape("icon_disc", kIconPixels, discIcon); });
    return cache.icons[name] = paintShape("icon_" + name, kIconPixels, shape->second);
}

TexturePtr worldIcon(weave::World& world, const std::string& name) { return icon(cacheOf(world), name); }

}  // namespace art
