#pragma once
// Runs a world in a desktop window: GLFW for the window, the input and an OpenGL ES 3.0
// context, GlRenderer for the drawing.
//
// Each frame: poll the window's events (which queue pointer input), one world.frame(dt,
// realDt) with dt from the real clock (the world clamps it) and the renderer drawing at the
// frame's draw point, the queued screenshots read back from that drawing, then the swap.
// FramePacer holds the frames to the game's target rate. A frame that would show nothing new
// is neither drawn nor swapped, and the loop then waits for events or the next frame's time
// instead of spinning: a resting menu costs almost nothing, and its timers keep their time. While the window
// is minimised nothing runs, and the clock starts afresh when it comes back, so the game does not see the
// time it was away as one long frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/backends/desktop/DesktopPlatform.h"
#include "engine/backends/desktop/FramePacer.h"
#include "engine/backends/desktop/PointerMixer.h"

struct GLFWwindow;

namespace weave {

class GlRenderer;
class World;

struct DesktopConfig {
    /// Window size in screen units.
    int width = 540;
    int height = 960;
    std::string title = "Weave";
    /// Off: swap at once, never wait (the benchmark).
    bool vsync = true;
};

class DesktopBackend {
public:
    DesktopBackend();
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// Whether this process has a display to open a window on (DISPLAY or WAYLAND_DISPLAY).
    static bool displayAvailable();

    /// Starts GLFW on the display (open() does, when this was not called first); false with
    /// `error` when there is no display or GLFW cannot start.
    bool begin(std::string& error);
    /// Opens the window with its context and the renderer; false with `error` when there is
    /// no display, no OpenGL ES 3.0 context or the renderer cannot start.
    bool open(const DesktopConfig& config, std::string& error);
    /// After open(), once: the platform of the world to run, made without the window (the
    /// world is built while the window opens), takes the window, its size and the safe area.
    void adoptPlatform(DesktopPlatform& platform);
    /// Takes the world's input and draws it from now on.
    void attach(World& world);
    /// Stands in for a phone's notch and home indicator: insets in window units, kept in
    /// step with the window's size.
    void setSafeAreaInsets(SafeAreaInsets windowUnits);
    /// Runs on Escape (the app decides what it means in each scene).
    void setBackHandler(std::function<void()> handler) { onBack_ = std::move(handler); }
    /// Runs on P.
    void setPauseHandler(std::function<void()> handler) { onPause_ = std::move(handler); }
    /// Runs when the window loses focus or is minimised: the player looked away.
    void setAwayHandler(std::function<void()> handler) { onAway_ = std::move(handler); }

    /// The window's events since the last call; input reaches the world's queue.
    void pollEvents();
    /// One frame of the world, drawn, its screenshots written, and shown; or, when it would
    /// show what the window shows already (FrameRest), neither drawn nor swapped.
    void frame(float dt, float realDt);
    /// Whether the last frame was drawn and shown.
    bool lastFramePresented() const { return presented_; }
    /// Frames on the real clock, paced, until the window closes; `beforeFrame` runs before
    /// each (the input script).
    void run(const std::function<void()>& beforeFrame);
    bool closing() const;
    void requestClose();

    /// Draw calls of the last drawn frame.
    int lastDrawCalls() const;
    /// Seconds the last frame spent in the world's frame (its update and the draw calls)
    /// and in handing the picture over (screenshots and the swap, where a software
    /// renderer finishes drawing).
    double lastWorldSeconds() const { return worldSeconds_; }
    double lastPresentSeconds() const { return presentSeconds_; }
    /// The OpenGL ES renderer and version, as the driver names them.
    const std::string& glDescription() const { return glDescription_; }
    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }

private:
    static DesktopBackend* from(GLFWwindow* window);
    static void onFramebufferSize(GLFWwindow* window, int width, int height);
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursor(GLFWwindow* window, double x, double y);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onFocus(GLFWwindow* window, int focused);
    static void onIconify(GLFWwindow* window, int iconified);
    static void onRefresh(GLFWwindow* window);

    bool createWindow(const DesktopConfig& config, std::string& error);
    Vec2 cursorPixels(double x, double y) const;
    void updateSize();
    /// Hands the insets to the platform in framebuffer pixels.
    void applySafeArea();
    /// Swap interval and pacing for the platform's current target frame rate.
    void applyFrameRate();
    double displayHz() const;
    /// Seconds between frames while nothing is drawn: the target's frame time.
    double restPeriod() const;

    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    std::unique_ptr<GlRenderer> renderer_;
    DesktopPlatform* platform_ = nullptr;  // owned by the world
    World* world_ = nullptr;
    std::unique_ptr<PointerMixer> pointer_;
    FramePacer pacer_;
    std::function<void()> onBack_;
    std::function<void()> onPause_;
    std::function<void()> onAway_;
    bool vsync_ = true;
    int appliedTargetFps_ = 0;
    bool frameRateApplied_ = false;
    int fbWidth_ = 0, fbHeight_ = 0;
    SafeAreaInsets safeArea_{};
    std::string glDescription_;
    double worldSeconds_ = 0, presentSeconds_ = 0;
    /// Whether the last frame drew and swapped.
    bool presented_ = false;
    /// Whether any frame was: the start is over.
    bool shownOnce_ = false;
};

}  // namespace weave
