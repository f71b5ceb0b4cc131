#pragma once
// Runs a world in a browser page: a WebGL2 context on the page's canvas, GlRenderer for the
// drawing, the page's touches and mouse for input, and the browser's animation frames for
// the frame loop (requestAnimationFrame). main() sets everything up and returns; from then
// on the browser calls one frame per display refresh.
//
// Each animation frame (no more often than about the platform's target frame rate): fit the
// canvas to its size on the page at the device pixel ratio and take the page's safe-area
// insets, one world.frame(dt, realDt) with
// dt from the page's clock (the world clamps it) and the renderer drawing at the frame's draw
// point, the screenshots asked for read back from that drawing, then the after-frame hook (the
// page's test state). While the page is hidden the loop and the sound are suspended and a
// pressed pointer lets go; when it shows again the clock starts afresh, so the game's time
// stands still for as long as nobody can see it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/web/PointerTracker.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace weave {

class World;

class WebBackend {
public:
    /// The page's canvas, as a CSS selector: the scene's, which takes the input; and the
    /// UI's above it (with alpha, letting every touch through to the scene's).
    static constexpr const char* kCanvas = "#canvas";
    static constexpr const char* kUiCanvas = "#ui";

    WebBackend();
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    /// Creates the WebGL2 context and asks for the renderer's programs on it; false with
    /// `error` when the browser has no WebGL2.
    bool open(std::string& error);
    /// Whether startRenderer() would find the programs compiled (true when the browser
    /// cannot tell without waiting).
    bool programsDone() const;
    /// Starts the renderer on it (its shaders and textures) in steps 0 to kRendererSteps - 1,
    /// a task each; false with `error` when it cannot start.
    static constexpr int kRendererSteps = GlRenderer::kInitSteps;
    bool startRenderer(int step, std::string& error);
    /// Uploads what the attached world's first frame draws, ahead of it.
    void uploadAhead();
    /// The platform the world is built with; once, after open().
    std::unique_ptr<WebPlatform> createPlatform();
    /// Takes the world's input and draws it from now on.
    void attach(World& world);
    /// Runs after every frame.
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    /// Hands the frame loop to the browser; returns at once.
    void start();

    /// The page was hidden (true) or shown again (false).
    void setHidden(bool hidden);
    /// Stops for good: no frame and no sound from here on, whatever the page's visibility.
    void stop();
    /// Runs when the page is hidden (true) or shown again (false).
    void setVisibilityHandler(std::function<void(bool hidden)> handler) {
        onVisibility_ = std::move(handler);
    }
    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }
    double cssWidth() const { return cssWidth_; }
    double cssHeight() const { return cssHeight_; }
    /// Frames drawn so far; a frame that would show what the canvas shows is not drawn
    /// (FrameRest), and the canvas keeps its picture.
    uint64_t framesDrawn() const { return framesDrawn_; }
    /// The scene's pixels per CSS pixel and samples, as the resolution governor has them.
    float sceneRatio() const;
    int sceneSamples() const;

private:
    /// One animation frame; the loop ends while the page is hidden or for good once stopped.
    static int animationFrame(double timeMs, void* self);
    /// Asks for animation frames again unless a request is still pending.
    void runLoop();
    void frame();
    /// Whether this animation frame comes too soon after the last for the target frame rate.
    bool tooSoon(double nowMs) const;
    void draw(World& world);
    void fitCanvas();
    /// Moves the UI to a canvas of its own, once.
    void splitCanvases();
    /// Hands the page's safe-area insets to the platform in device pixels.
    void readSafeArea();

    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<PointerTracker> pointer_;
    WebPlatform* platform_ = nullptr;  // owned by the world
    World* world_ = nullptr;
    std::function<void()> afterFrame_;
    std::function<void(bool)> onVisibility_;
    int fbWidth_ = 0, fbHeight_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0, pixelRatio_ = 0;
    double lastFrameMs_ = -1;
    bool hidden_ = false;
    bool stopped_ = false;
    /// Whether an animation frame is asked for.
    bool looping_ = false;
    bool firstFrameShown_ = false;
    uint64_t framesDrawn_ = 0;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    /// The UI canvas's context; 0 while everything draws into the scene's canvas at full size.
    int uiContext_ = 0;
    /// Whether the UI was given its own canvas (or never will be).
    bool uiSplit_ = false;
};

}  // namespace weave
