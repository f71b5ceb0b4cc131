#pragma once
// Draws a world with OpenGL ES 3.0 (WebGL2 in the browser): the scene from the main
// camera — sky gradient, lit and fogged meshes in instanced batches, particles, trails and
// 3D texts — then the screen UI on top. Backends own the window and the context; they call
// draw() at the world's draw point and may read the frame back before presenting it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weave {

class FrameRest;
class RenderScale;
class World;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// A surface of its own for the UI, above the scene's and with alpha (the page's second
    /// canvas). The scene's surface is then sized at the scene's own scale and the compositor
    /// scales it to the screen: no pass covers the full-size screen but the UI's own shapes,
    /// and each surface is drawn only when what it shows changed.
    struct Surfaces {
        /// Makes the scene's (false) or the UI's (true) context current.
        std::function<void(bool ui)> use;
        /// Sizes the scene's surface, in pixels.
        std::function<void(int width, int height)> resizeScene;
    };

    /// Asks the driver to compile and link every program the renderer draws with, the first
    /// frame's first, and returns without waiting for it: init() then takes them. `canPoll`:
    /// the driver tells when they are done without waiting (KHR_parallel_shader_compile).
    void startPrograms(bool canPoll);
    /// Whether init() would find every started program done; true when the driver cannot say.
    bool programsDone() const;
    /// Needs a current OpenGL ES 3.0 / WebGL2 context. Loads the font atlas. With `warmUp`,
    /// every program is drawn in every state once, a step a frame over the frames after the
    /// first, so that none compiles mid-run (not in the web build, which never asks for it).
    /// False with a reason on failure.
    bool init(std::string& error, bool warmUp = true);
    /// init() as steps 0 to kInitSteps - 1, run in order (a start in steps gives each a
    /// task), each false with a reason on failure.
    static constexpr int kInitSteps = 6;
    bool initStep(int step, std::string& error, bool warmUp = true);
    /// Uploads the meshes and textures of the world's enabled mesh renderers now, which the
    /// next draw() would upload: a start in steps gives that a task of its own.
    void uploadAhead(World& world);
    /// Draws the world's scene from Camera::main(world) and then its UI, into a framebuffer of this size in
    /// pixels; unless rest() finds it would show what the screen shows already.
    void draw(World& world, int framebufferWidth, int framebufferHeight);
    /// Whether the last draw() drew (and the frame is to be presented).
    bool lastFrameDrawn() const;
    /// Which frames are drawn.
    FrameRest& rest();
    /// Draw calls issued by the last draw().
    int lastDrawCalls() const;
    /// How many pixels the scene is drawn with (the UI always has the framebuffer's own).
    RenderScale& renderScale();
    /// After init(): the UI from now on on its own surface, its programs and textures built
    /// in its context. False with a reason when they cannot be; everything then draws as before.
    bool splitSurfaces(Surfaces surfaces, std::string& error);
    /// Reads the last drawn frame back, rows top first, RGBA8: the whole picture at the
    /// framebuffer's size, the UI over the scene scaled up as the compositor shows it when
    /// the surfaces are split (each must have been drawn in this frame).
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace weave
