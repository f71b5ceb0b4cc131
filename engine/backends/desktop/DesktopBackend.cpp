/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and runs one world in it. open() makes the
 * window and the renderer; adoptPlatform() needs both the window and its size, and attach() comes
 * after it so that the platform gets the world's log. run() then polls events, runs a frame and
 * waits as the pacing asks. GLFW's static callbacks find the object through the window's user
 * pointer and hand input to the pointer mixer. The framebuffer size is shared by drawing, input
 * and the safe area, so updateSize() refreshes all of them together.
 */
#include "engine/backends/desktop/DesktopBackend.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/StartTrace.h"
#include "engine/core/World.h"
#include "engine/render/FrameRest.h"
#include "engine/render/gl/GlRenderer.h"

namespace weave {

namespace {

using Clock = std::chrono::steady_clock;

/// The last thing GLFW complained about, for the message when opening fails.
std::string& glfwComplaint() {
    // Each error overwrites the one before, so a caller that needs two of them copies the first.
    // Empty until GLFW reports something.
    static std::string text;
    return text;
}

void onGlfwError(int, const char* description) {
    // Copied, because GLFW's string is valid only until the callback returns.
    glfwComplaint() = description ? description : "unknown error";
}

// The steady clock's zero point is arbitrary: only differences between two of these values mean
// anything.
double secondsOf(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

// Defined here, as the destructor is, because the header only forward-declares GlRenderer and
// unique_ptr needs the whole type to delete it.
DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
    // GL objects go while their context is still current.
    if (window_) glfwMakeContextCurrent(window_);
    renderer_.reset();
    if (window_) glfwDestroyWindow(window_);
    if (glfwStarted_) glfwTerminate();
}

bool DesktopBackend::displayAvailable() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

// --- opening --------------------------------------------------------------------------------

bool DesktopBackend::begin(std::string& error) {
    // Lets open() call this whether or not the caller did so earlier.
    if (glfwStarted_) return true;
    if (!displayAvailable()) {
        error = "no display: neither $DISPLAY nor $WAYLAND_DISPLAY is set";
        return false;
    }
    // Set before glfwInit(), which GLFW allows, so that a failed start leaves its reason for the
    // message below.
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        error = "GLFW could not start (" + glfwComplaint() + ")";
        return false;
    }
    glfwStarted_ = true;
    starttrace::mark("glfw");
    return true;
}

bool DesktopBackend::open(const DesktopConfig& config, std::string& error) {
    // Step 1: GLFW, on a display.
    if (!begin(error)) return false;

    // Step 2: the window and its OpenGL ES 3.0 context.
    if (!createWindow(config, error)) return false;
    // glGetString() and the renderer's start both need a context that is current on this thread.
    glfwMakeContextCurrent(window_);
    starttrace::mark("window");
    vsync_ = config.vsync;
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    glDescription_ = text(GL_RENDERER) + ", " + text(GL_VERSION);

    // Step 3: the renderer.
    renderer_ = std::make_unique<GlRenderer>();
    std::string why;
    // WEAVE_WARM_UP=0 leaves the shader variants to their first use, as before, to compare.
    const char* warm = std::getenv("WEAVE_WARM_UP");
    // Only the exact text "0" turns the warm-up off; unset, empty or any other value leaves it on.
    if (!renderer_->init(why, !(warm && std::string(warm) == "0"))) {
        error = "the renderer could not start on " + glDescription_ + ": " + why;
        return false;
    }

    starttrace::mark("renderer");
    // Step 4: events.
    glfwSetWindowUserPointer(window_, this);
    // The callbacks come after the user pointer, because from() returns whatever is stored there
    // and they use it unchecked.
    glfwSetFramebufferSizeCallback(window_, onFramebufferSize);
    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetCursorPosCallback(window_, onCursor);
    glfwSetKeyCallback(window_, onKey);
    glfwSetWindowFocusCallback(window_, onFocus);
    glfwSetWindowIconifyCallback(window_, onIconify);
    glfwSetWindowRefreshCallback(window_, onRefresh);
    // The size callback tells of changes only, so the first size is read here.
    glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
    return true;
}

void DesktopBackend::adoptPlatform(DesktopPlatform& platform) {
    platform_ = &platform;
    platform_->setWindow(window_);
    platform_->setScreenSize(fbWidth_, fbHeight_);
    // Insets set before there was a platform were only stored, as applySafeArea() returns early
    // without one; this delivers them.
    applySafeArea();
}

bool DesktopBackend::createWindow(const DesktopConfig& config, std::string& error) {
    // Hints last from one window to the next, so an EGL hint left by an earlier attempt is cleared
    // first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
    if (window_) return true;
    // Some X servers (virtual ones, Mesa without GLX for ES) give ES contexts only through EGL.
    std::string native = glfwComplaint();
    // The other hints still hold, so the second attempt differs only in how the context is made.
    // The first complaint is already copied, since another failure would overwrite it.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    window_ = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
    if (window_) return true;
    error = "no OpenGL ES 3.0 window could be made (native: " + native + "; EGL: " + glfwComplaint() + ")";
    return false;
}

void DesktopBackend::attach(World& world) {
    world_ = &world;
    if (platform_) platform_->attachLog(world.log());
    pointer_ = std::make_unique<PointerMixer>(world.input());
    pointer_->setScreenSize(fbWidth_, fbHeight_);
    // Called from inside world_->frame(). It reads the size at the time of drawing, so a resize
    // from the last poll counts at once. The hook keeps a pointer to this object, which must
    // outlive the world's last frame.
    world.setDrawHook([this](World& w) {
        if (fbWidth_ <= 0 || fbHeight_ <= 0) return;
        // A screenshot reads this frame's drawing, so there must be one.
        if (platform_ && platform_->hasPendingScreenshots()) renderer_->rest().invalidate();
        renderer_->draw(w, fbWidth_, fbHeight_);
    });
}

// --- frames ---------------------------------------------------------------------------------

void DesktopBackend::pollEvents() { glfwPollEvents(); }

void DesktopBackend::frame(float dt, float realDt) {
    applyFrameRate();
    Clock::time_point start = Clock::now();
    world_->frame(dt, realDt);
    Clock::time_point drawn = Clock::now();
    // A frame the scene holds undrawn has no picture: a screenshot waits for one that has, and
    // the window keeps showing the last one.
    const bool held = world_->awaitingFirstDraw();
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (platform_ && !held)
        platform_->finishFrame(
            [this](std::vector<uint8_t>& rgba, int& w, int& h) { return renderer_->readPixels(rgba, w, h); });
    // A frame that showed nothing new leaves the window's picture as it is.
    presented_ = !held && renderer_->lastFrameDrawn();
    // The two marks stand on either side of the swap, and shownOnce_ changes only after both, so
    // each is made once.
    if (presented_ && !shownOnce_) starttrace::mark("first frame drawn");
    if (presented_) glfwSwapBuffers(window_);
    if (presented_ && !shownOnce_) starttrace::mark("first frame shown");
    shownOnce_ = shownOnce_ || presented_;
    worldSeconds_ = std::chrono::duration<double>(drawn - start).count();
    presentSeconds_ = std::chrono::duration<double>(Clock::now() - drawn).count();
}

void DesktopBackend::run(const std::function<void()>& beforeFrame) {
    Clock::time_point last = Clock::now();
    while (!closing()) {
        pollEvents();
        // The wait handles events itself, and its limit brings the loop back to closing() about
        // four times a second even when none arrive.
        if (glfwGetWindowAttrib(window_, GLFW_ICONIFIED) || fbWidth_ <= 0 || fbHeight_ <= 0) {
            glfwWaitEventsTimeout(0.25);
            last = Clock::now();
            continue;
        }
        Clock::time_point now = Clock::now();
        // Measured from one frame's start to the next, so the waits and sleeps at the end of the
        // loop count as game time.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (beforeFrame) beforeFrame();
        frame(dt, dt);
        // With a target of 30 the rest period is 33.3 ms, so a frame that took 3.3 ms waits at
        // most 30 ms. A frame longer than the period gives 0 through the max, as GLFW rejects a
        // negative timeout.
        if (!presented_) {
            // A scene laying itself out over its first frames goes on at once.
            if (world_->awaitingFirstDraw()) continue;
            // Resting: nothing was drawn, so no swap waited for the display. The next frame
            // comes a frame's time later, or at once for an event.
            glfwWaitEventsTimeout(
                std::max(0.0, restPeriod() - std::chrono::duration<double>(Clock::now() - now).count()));
            continue;
        }
        // Without vsync there is no sleep either: drawn frames follow one another as fast as they
        // can.
        if (!vsync_) continue;
        // The pacer's answer is a moment on the same clock, not a duration. When it has already
        // passed, the next frame starts without sleeping.
        double until = pacer_.afterSwap(secondsOf(Clock::now()));
        double wait = until - secondsOf(Clock::now());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

// No window counts as closing, so run() returns at once when nothing was opened.
bool DesktopBackend::closing() const { return !window_ || glfwWindowShouldClose(window_); }

void DesktopBackend::requestClose() {
    // Only sets a flag: the frame in progress finishes, and run() sees it at its next turn.
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

int DesktopBackend::lastDrawCalls() const { return renderer_ ? renderer_->lastDrawCalls() : 0; }

void DesktopBackend::applyFrameRate() {
    int target = platform_ ? platform_->targetFrameRate() : -1;
    // frameRateApplied_ is needed because appliedTargetFps_ starts at 0: a first target of 0 would
    // otherwise look applied already. After that, the swap interval and pacer are touched only
    // when the target changes, since resetting the pacer every frame would lose its timing.
    if (frameRateApplied_ && target == appliedTargetFps_) return;
    double hz = displayHz();
    glfwSwapInterval(vsync_ ? FramePacer::swapInterval(target, hz) : 0);
    pacer_.reset(target, hz);
    appliedTargetFps_ = target;
    frameRateApplied_ = true;
}

double DesktopBackend::restPeriod() const {
    int target = platform_ ? platform_->targetFrameRate() : -1;
    double hz = displayHz();
    // A target of 30 gives 1/30 s; no positive target on a 144 Hz display gives 1/144 s; with
    // neither known it is 1/60 s.
    return 1.0 / (target > 0 ? target : hz > 0 ? hz : 60);
}

double DesktopBackend::displayHz() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // 0 means that the rate is unknown.
    return mode ? mode->refreshRate : 0;
}

// --- events ---------------------------------------------------------------------------------

DesktopBackend* DesktopBackend::from(GLFWwindow* window) {
    return static_cast<DesktopBackend*>(glfwGetWindowUserPointer(window));
}

Vec2 DesktopBackend::cursorPixels(double x, double y) const {
    // GLFW gives the cursor in window units, which differ from framebuffer pixels on a scaled
    // display, so both sizes go into the conversion.
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    return PointerMixer::toFramebuffer(x, y, ww, wh, fbWidth_, fbHeight_);
}

void DesktopBackend::updateSize() {
    // Read first, because the platform, the pointer and the safe area's scale all use the new
    // values.
    glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
    if (platform_) platform_->setScreenSize(fbWidth_, fbHeight_);
    if (pointer_) pointer_->setScreenSize(fbWidth_, fbHeight_);
    applySafeArea();
}

void DesktopBackend::setSafeAreaInsets(SafeAreaInsets windowUnits) {
    safeArea_ = windowUnits;
    applySafeArea();
}

void DesktopBackend::applySafeArea() {
    if (!platform_ || !window_) return;
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    // A window 540 units wide with a framebuffer of 1080 pixels gives a scale of 2, so an inset of
    // 40 becomes 80. A window size of 0 gives 1 instead of a division by zero.
    float sx = ww > 0 ? static_cast<float>(fbWidth_) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(fbHeight_) / static_cast<float>(wh) : 1;
    platform_->setSafeAreaInsets(
        {safeArea_.left * sx, safeArea_.top * sy, safeArea_.right * sx, safeArea_.bottom * sy});
}

void DesktopBackend::onFramebufferSize(GLFWwindow* window, int, int) { from(window)->updateSize(); }

void DesktopBackend::onMouseButton(GLFWwindow* window, int button, int action, int) {
    DesktopBackend* self = from(window);
    // The mixer exists only after attach(); clicks before that are dropped.
    if (!self->pointer_ || button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) {
        // A button event carries no position, so the cursor is asked for it.
        double x = 0, y = 0;
        glfwGetCursorPos(window, &x, &y);
        self->pointer_->mouseDown(self->cursorPixels(x, y));
    } else if (action == GLFW_RELEASE) {
        self->pointer_->mouseUp();
    }
}

void DesktopBackend::onCursor(GLFWwindow* window, double x, double y) {
    DesktopBackend* self = from(window);
    if (self->pointer_) self->pointer_->mouseMove(self->cursorPixels(x, y));
}

void DesktopBackend::onKey(GLFWwindow* window, int key, int, int action, int) {
    DesktopBackend* self = from(window);
    // A held key counts as one press, so neither the handlers nor the mixer see its repeats.
    if (action == GLFW_REPEAT) return;
    if (key == GLFW_KEY_ESCAPE) {
        if (action == GLFW_PRESS && self->onBack_) self->onBack_();
        return;
    }
    if (key == GLFW_KEY_P) {
        if (action == GLFW_PRESS && self->onPause_) self->onPause_();
        return;
    }
    // Tested after Escape and P, whose handlers work without a world attached.
    if (!self->pointer_) return;
    PointerMixer::Side side;
    if (key == GLFW_KEY_LEFT || key == GLFW_KEY_A)
        side = PointerMixer::Side::Left;
    else if (key == GLFW_KEY_RIGHT || key == GLFW_KEY_D)
        side = PointerMixer::Side::Right;
    else
        return;
    // Two keys map to each side, so the key goes along to tell them apart when both are held.
    if (action == GLFW_PRESS)
        self->pointer_->keyDown(side, key);
    else
        self->pointer_->keyUp(side, key);
}

void DesktopBackend::onFocus(GLFWwindow* window, int focused) {
    DesktopBackend* self = from(window);
    // Releases that happen while another window has focus never arrive here.
    if (!focused && self->pointer_) self->pointer_->releaseAll();
    // Regaining focus calls nothing here: coming back is left to the app.
    if (!focused && self->onAway_) self->onAway_();
}

void DesktopBackend::onRefresh(GLFWwindow* window) {
    // Uncovered or resized: the window's picture is gone until it is drawn again.
    DesktopBackend* self = from(window);
    if (self->renderer_) self->renderer_->rest().invalidate();
}

void DesktopBackend::onIconify(GLFWwindow* window, int iconified) {
    DesktopBackend* self = from(window);
    // Minimising a focused window can also report the loss of focus, so the handler must bear
    // being called twice for one departure.
    if (iconified && self->onAway_) self->onAway_();
}

}  // namespace weave
