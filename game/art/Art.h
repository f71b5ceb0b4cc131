#pragma once
// The game's looks, made by code: low-poly flat-shaded meshes, small generated textures
// and synthesized sounds. Nothing here knows the game's rules; scene builders ask for a
// look of a given size and attach it.
//
// Meshes that carry a "look" have UVs into a small palette texture and white vertex
// colours, so that a material with no texture draws them plain (the white hit flash) and
// a black material colour draws them burnt. Everything is made once per world and kept in
// that world's Cache (cacheOf): asking twice returns the same shared mesh or texture.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace weave {
struct Mesh;
struct Texture;
class ParticleSystem;
struct AudioClip;
class World;
}  // namespace weave

namespace art {

enum class BodyShape : uint8_t;
enum class Swatch : uint8_t;

using MeshPtr = std::shared_ptr<const weave::Mesh>;
using TexturePtr = std::shared_ptr<weave::Texture>;

/// A mesh and the palette texture it is drawn with.
struct Look {
    MeshPtr mesh;
    TexturePtr texture;
    explicit operator bool() const { return mesh != nullptr; }
};

/// Everything made so far for one world (Cache.h).
struct Cache;
/// The cache `world` keeps; made with the world's first look.
Cache& cacheOf(weave::World& world);

// --- basic shapes -------------------------------------------------------------------------

/// Flat-shaded box centred on the origin, of exactly this size, in one vertex colour.
MeshPtr box(Cache& cache, weave::Vec3 size, weave::Color color = weave::Color::white());

// --- track ----------------------------------------------------------------------------------

/// One road segment: asphalt with dashed lane lines and solid edge lines. Its bounds are
/// exactly width × 0.2 × length, top face at y = 0, centred on x and z. The lanes split the
/// whole width equally; dashes repeat a whole number of times so segments join up.
Look roadSegment(Cache& cache, float width, float length, int lanes);
/// A low kerb and wall along one side of a segment, of exactly this size (thickness across
/// x), centred on the origin like a box.
Look sideWall(Cache& cache, float height, float thickness, float length);
/// A flat marker for a lane point: a faint pad of exactly width × 0.02 × length, lying on
/// y = 0 and centred on x and z.
MeshPtr lanePad(Cache& cache, float width, float length);
/// A lamp post whose head leans over the road from the left or the right side; its base is
/// at the origin. The head is a separate mesh so it can glow (emissive material); it is
/// built in the post's own space, so it goes on the same transform (or a child at zero).
Look lampPost(Cache& cache, bool leftSide);
MeshPtr lampHead(Cache& cache, bool leftSide);
/// Colour of the lamp's warm glow.
weave::Color lampGlowColor();

enum class Environment { Countryside = 0, Desert = 1, Snow = 2, City = 3 };
constexpr int kEnvironmentCount = 4;
/// The side ground's base plate, white so that the shared ground material tints it:
/// exactly width × 0.1 × length, top at y = 0.
MeshPtr groundPlate(Cache& cache, float width, float length);
/// Props standing on a side ground of this size (trees and fences, rocks and cacti, pines
/// and drifts, blocks with lit windows); `variant` picks one of several arrangements and
/// `leftSide` mirrors them so tall props keep clear of the road: the road runs along the
/// -x edge of a right-side ground and the +x edge of a left-side one.
Look groundProps(Cache& cache, Environment env, int variant, bool leftSide, float width, float length);
int groundPropVariants(Environment env);
/// The same props for a ground the first picture does not show. Made at once, unless the
/// cache makes the unseen later (makeUnseenLater, ArtSteps.h): then the look's mesh is
/// empty until a makeLaterStep() fills it in place.
Look groundPropsLater(Cache& cache, Environment env, int variant, bool leftSide, float width, float length);
/// The ground colour of an environment.
weave::Color groundColor(Environment env);
/// A burnt car's body: charcoal that the light still shades.
weave::Color wreckColor();

// --- vehicles and pickups -------------------------------------------------------------------

/// Traffic cars: the same few body shapes as the player's in muted colours. About 2 wide,
/// 1.5 high and 4 long, wheels on y = 0, facing +z.
int trafficCarVariants();
Look trafficCar(Cache& cache, int variant);

/// A car to drive: one of the body shapes (VehicleBodies.h) painted in one palette colour
/// (Palette.h). The characters' table names one for each character.
struct CarStyle {
    BodyShape shape;
    Swatch body;
};
/// The car of that style, with the footprint of a traffic car.
Look car(Cache& cache, CarStyle style);
/// Local position of a body's left or right rear light, where a trail starts.
weave::Vec3 carTrailAnchor(BodyShape shape, bool left);

/// A gold coin stack and a green cross box, about 1.2 units across, centred on the origin.
Look moneyPack(Cache& cache);
Look healthPack(Cache& cache);
/// One gold coin on edge, its faces along x, 0.6 units across (the balance's coin in 3D).
Look coin(Cache& cache);

// --- effects --------------------------------------------------------------------------------

/// Configures a particle system as one of the game's effects.
void burningEffect(Cache& cache,
                   weave::ParticleSystem& ps);  ///< orange-red flames rising with smoke, looping
void moneyBurstEffect(Cache& cache, weave::ParticleSystem& ps);   ///< gold flecks, one burst
void healingStarEffect(Cache& cache, weave::ParticleSystem& ps);  ///< green stars rising around the car
void healingAuraEffect(Cache& cache, weave::ParticleSystem& ps);  ///< a green ring around the car
void fireEffect(Cache& cache, weave::ParticleSystem& ps);         ///< the wreck's fire, looping
void smokeEffect(Cache& cache, weave::ParticleSystem& ps);  ///< grey smoke over the wreck's fire, looping

// --- screens --------------------------------------------------------------------------------

/// A radial sunburst for the coins popup.
TexturePtr sunburst(Cache& cache);
/// White at the edges fading to clear in the middle, stretched over the screen for a hit's flash.
TexturePtr edgeGlow(Cache& cache);
/// Round icon images (white on transparent, tinted by the image colour): "play", "restart",
/// "character", "upgrade", "settings", "back", "sound_on", "sound_off", "music_on",
/// "music_off", "share", "facebook", "rate", "gift", "video", "coin", "health", "lock",
/// "arrow_left", "arrow_right", "motion_on", "motion_off". An unknown name gives a plain disc.
TexturePtr icon(Cache& cache, const std::string& name);
/// The same, from the cache `world` keeps (for the renderer, which asks by world).
TexturePtr worldIcon(weave::World& world, const std::string& name);
/// A rounded rectangle (white, tinted), for buttons, cards and bars: 2r + 4 pixels square,
/// so it nine-slices with r-pixel borders to any size.
TexturePtr roundedRect(Cache& cache, int cornerRadiusPixels);
/// A soft vertical sky gradient for the background.
weave::Color skyTopColor();
weave::Color skyHorizonColor();

// --- sound ----------------------------------------------------------------------------------

/// Synthesized clips by name: "background" (a seamless loop of 20 s or more), "button",
/// "tick", "coin", "rewarded", "healing", "unlock", "hitCar". Unknown names give none.
std::shared_ptr<weave::AudioClip> sound(Cache& cache, const std::string& name);
/// The same clip, made as sound() makes it unless the cache makes the unseen later: then the
/// clip comes with a maker, and makeLaterStep() (a slice a step for the music) or the first
/// source that plays it makes it.
std::shared_ptr<weave::AudioClip> soundLater(Cache& cache, const std::string& name);

}  // namespace art
