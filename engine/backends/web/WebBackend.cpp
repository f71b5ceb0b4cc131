#include "engine/backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/web/WebBridge.h"
#include "engine/core/World.h"
#include "engine/render/FrameRest.h"
#include "engine/render/RenderScale.h"
#include "engine/render/gl/GlRenderer.h"

namespace weave {

namespace {

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebBackend*>(self)->setHidden(e->hidden);
    return EM_FALSE;
}

/// Whether the page's address carries "render=full" (the scene drawn as before, to compare).
// clang-format off
EM_JS(int, pageAsksFullRender, (), {
    return new URLSearchParams(window.location.search).get("render") == "full" ? 1 : 0;
});
/// The scene's pixels per CSS pixel and samples that "?scale=R&samples=N" pins, to measure one
/// level against another; a ratio of 0 when the address pins none.
EM_JS(double, pagePinnedScale, (int* samples), {
    var query = new URLSearchParams(window.location.search);
    HEAP32[samples >> 2] = Number(query.get("samples")) || 0;
    return Number(query.get("scale")) || 0;
});
/// Whether the page has made the UI canvas's context (after the first frame); quoted names, so
/// that minification keeps the page's own.
EM_JS(int, pageMadeUiCanvas, (), {
    var probe = window["weave"];
    return probe && probe["uiCanvas"] ? 1 : 0;
});
/// Whether the browser says when a program is compiled without waiting for it; enabled then.
EM_JS(int, enableParallelCompile, (), { return GLctx.getExtension("KHR_parallel_shader_compile") ? 1 : 0; });
// clang-format on

/// At most this many frames a task while a scene holds its drawing; a scene that held more
/// would still go on, a task at a time.
constexpr int kMaxHeldFrames = 4;

EM_BOOL onContextLost(int, const void*, void*) {
    // The renderer cannot rebuild its buffers and textures, so the context is not restored.
    weave_page_fatal("The graphics context was lost; reload the page to play on.");
    return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend() = default;
WebBackend::~WebBackend() = default;

// --- set-up ----------------------------------------------------------------------------------

bool WebBackend::open(std::string& error) {
    // Sized before the context exists, so that its first drawing buffer is the right one.
    fitCanvas();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The renderer draws the scene at its own scale and samples into a target of its own and
    // then the UI at the canvas's full size; "?render=full" brings back a multisampled canvas
    // with the scene at the device's full ratio, as before, to compare against.
    const bool fullRender = pageAsksFullRender() != 0;
    attrs.alpha = EM_FALSE;
    // Only a scene drawn straight into the canvas needs its depth; otherwise the browser would
    // clear a depth buffer of the canvas's full size after every frame for nothing.
    attrs.depth = fullRender ? EM_TRUE : EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = fullRender ? EM_TRUE : EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // The renderer asks for one extension (below); enabling the browser's whole list costs a
    // round trip to the GPU process each, while it is still busy making the context.
    attrs.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        error = "this browser cannot give the game WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    // The full render keeps everything in one canvas, as before.
    uiSplit_ = fullRender;

    renderer_ = std::make_unique<GlRenderer>();
    renderer_->renderScale().mode = fullRender ? RenderScale::Mode::full : RenderScale::Mode::adaptive;
    int pinnedSamples = 0;
    if (const double pinned = pagePinnedScale(&pinnedSamples); pinned > 0 && !fullRender) {
        renderer_->renderScale().mode = RenderScale::Mode::fixed;
        renderer_->renderScale().fixedRatio = static_cast<float>(pinned);
        renderer_->renderScale().fixedSamples = pinnedSamples;
    }
    renderer_->renderScale().setPixelRatio(static_cast<float>(pixelRatio_));
    // The GPU process compiles while the world is built; nothing here waits for it.
    renderer_->startPrograms(enableParallelCompile() != 0);
    return true;
}

bool WebBackend::programsDone() const { return renderer_->programsDone(); }

bool WebBackend::startRenderer(int step, std::string& error) {
    // No drawing of every state at load here: a browser compiles its variants in the GPU
    // process, and the warm-up would be the start's longest task.
    if (renderer_->initStep(step, error, false)) return true;
    error = "the renderer could not start: " + error;
    return false;
}

void WebBackend::uploadAhead() {
    if (world_) renderer_->uploadAhead(*world_);
}

std::unique_ptr<WebPlatform> WebBackend::createPlatform() {
    auto platform = std::make_unique<WebPlatform>();
    platform_ = platform.get();
    platform_->setScreenSize(fbWidth_, fbHeight_);
    return platform;
}

void WebBackend::attach(World& world) {
    world_ = &world;
    if (platform_) platform_->attachLog(world.log());
    world.setDrawHook([this](World& w) { draw(w); });
    pointer_ = std::make_unique<PointerTracker>(world.input());
    pointer_->setViewport(cssWidth_, cssHeight_, fbWidth_, fbHeight_);
    pointer_->attach(kCanvas);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    weave_audio_unlock_on_gesture();
}

void WebBackend::start() {
    runLoop();
    // A page opened in a background tab waits until it is looked at.
    EmscriptenVisibilityChangeEvent status;
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden)
        setHidden(true);
}

// --- frames ----------------------------------------------------------------------------------

int WebBackend::animationFrame(double, void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    if (backend->hidden_ || backend->stopped_) {
        backend->looping_ = false;
        return EM_FALSE;
    }
    backend->frame();
    return EM_TRUE;
}

void WebBackend::runLoop() {
    if (looping_ || hidden_ || stopped_) return;
    looping_ = true;
    emscripten_request_animation_frame_loop(&WebBackend::animationFrame, this);
}

void WebBackend::frame() {
    if (!world_ || hidden_ || stopped_) return;
    const double now = emscripten_get_now();
    if (tooSoon(now)) return;
    if (!uiSplit_ && pageMadeUiCanvas()) splitCanvases();
    const float dt = lastFrameMs_ < 0 ? 0.0f : static_cast<float>((now - lastFrameMs_) / 1000.0);
    lastFrameMs_ = now;

    fitCanvas();
    readSafeArea();
    world_->frame(dt, dt);
    // The frames a scene holds undrawn while it lays itself out run back to back, in this
    // task: the page keeps its loading screen until the first picture stands whole.
    for (int held = 0; world_->awaitingFirstDraw() && held < kMaxHeldFrames; ++held) world_->frame(0, 0);
    if (platform_)
        platform_->finishFrame(
            [this](std::vector<uint8_t>& rgba, int& w, int& h) { return renderer_->readPixels(rgba, w, h); });
    if (afterFrame_) afterFrame_();
    if (!firstFrameShown_ && framesDrawn_ > 0) {
        firstFrameShown_ = true;
        weave_page_first_frame();
    }
}

bool WebBackend::tooSoon(double nowMs) const {
    // The browser calls at the display's rate. A display much faster than the game's target
    // (120 Hz against 60) skips every other call; one a little faster (90 Hz) runs them all
    // rather than drop to half the target.
    const int target = platform_ ? platform_->targetFrameRate() : -1;
    if (target <= 0 || lastFrameMs_ < 0) return false;
    return nowMs - lastFrameMs_ < 0.6 * 1000.0 / target;
}

void WebBackend::draw(World& world) {
    // A screenshot reads this frame's drawing, so there must be one.
    if (platform_ && platform_->hasPendingScreenshots()) renderer_->rest().invalidate();
    renderer_->draw(world, fbWidth_, fbHeight_);
    if (renderer_->lastFrameDrawn()) ++framesDrawn_;
}

void WebBackend::splitCanvases() {
    // The UI on a canvas of its own, with alpha: the scene's canvas is then only as big as the
    // scene is drawn, and the page's compositor scales it, instead of a full-screen pass of
    // ours. The page makes the context after the first frame, in a task of its own, so that
    // it holds nothing of the start back; here it is taken as it is.
    uiSplit_ = true;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.depth = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attrs.enableExtensionsByDefault = EM_FALSE;
    emscripten_set_canvas_element_size(kUiCanvas, fbWidth_, fbHeight_);
    uiContext_ = emscripten_webgl_create_context(kUiCanvas, &attrs);
    if (uiContext_ <= 0) {
        uiContext_ = 0;
        emscripten_webgl_make_context_current(context_);
        return;
    }
    // Should the UI's programs not build there, everything draws in the scene's canvas as before.
    std::string error;
    const bool split = renderer_->splitSurfaces(
        {[this](bool ui) { emscripten_webgl_make_context_current(ui ? uiContext_ : context_); },
         [](int width, int height) { emscripten_set_canvas_element_size(kCanvas, width, height); }},
        error);
    if (!split) {
        emscripten_webgl_destroy_context(uiContext_);
        uiContext_ = 0;
        emscripten_webgl_make_context_current(context_);
        return;
    }
    emscripten_set_webglcontextlost_callback(kUiCanvas, this, EM_FALSE, onContextLost);
}

float WebBackend::sceneRatio() const { return renderer_ ? renderer_->renderScale().ratio() : 0; }

int WebBackend::sceneSamples() const {
    return renderer_ ? renderer_->renderScale().samples(fbWidth_, fbHeight_) : 0;
}

// --- the page --------------------------------------------------------------------------------

void WebBackend::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    if (cssW == cssWidth_ && cssH == cssHeight_ && ratio == pixelRatio_) return;
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    pixelRatio_ = ratio;
    fbWidth_ = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    fbHeight_ = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Split, the scene's canvas takes the scene's size as the renderer draws it.
    emscripten_set_canvas_element_size(uiContext_ ? kUiCanvas : kCanvas, fbWidth_, fbHeight_);
    if (platform_) platform_->setScreenSize(fbWidth_, fbHeight_);
    if (pointer_) pointer_->setViewport(cssWidth_, cssHeight_, fbWidth_, fbHeight_);
    if (renderer_) renderer_->renderScale().setPixelRatio(static_cast<float>(ratio));
}

void WebBackend::readSafeArea() {
    if (!platform_) return;
    double l = 0, t = 0, r = 0, b = 0;
    weave_safe_area(&l, &t, &r, &b);
    // The canvas fills the page, so a CSS pixel of the page is one of the canvas.
    const double sx = cssWidth_ > 0 ? fbWidth_ / cssWidth_ : 1,
                 sy = cssHeight_ > 0 ? fbHeight_ / cssHeight_ : 1;
    platform_->setSafeAreaInsets({static_cast<float>(l * sx), static_cast<float>(t * sy),
                                  static_cast<float>(r * sx), static_cast<float>(b * sy)});
}

void WebBackend::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    weave_audio_suspend(hidden);
    if (onVisibility_) onVisibility_(hidden);
    if (hidden) {
        // The loop ends at its next animation frame (which a hidden page is not given).
        if (pointer_) pointer_->releaseAll();
        return;
    }
    // The time away is no frame: the next one starts the clock again.
    lastFrameMs_ = -1;
    runLoop();
}

void WebBackend::stop() {
    if (stopped_) return;
    stopped_ = true;
    if (pointer_) pointer_->releaseAll();
    weave_audio_suspend(true);
}

}  // namespace weave
