/*
 * Touch, mouse and blur callbacks recover the tracker from their user pointer and call its
 * methods, which turn page positions into framebuffer pixels and queue presses, moves, releases
 * and taps on the shared Input. A press is refused while touchHeld_ or mouseHeld_ is set, so the
 * two are never true together and each queued press gets one release. A finger refused this way
 * waits in others_ and leaves it only as a tap or by being dropped. setViewport has to run before
 * the first event for positions to scale, and the tracker has to outlive the handlers that attach
 * registers with its bare address.
 */
#include "engine/backends/web/PointerTracker.h"

#include <emscripten/html5.h>

#include <cmath>

#include "engine/core/Input.h"

namespace weave {

void PointerTracker::setViewport(double cssWidth, double cssHeight, int framebufferWidth,
                                 int framebufferHeight) {
    // Sizes of zero or less become 1, which keeps the divisions in toPixels defined.
    cssWidth_ = cssWidth > 0 ? cssWidth : 1;
    cssHeight_ = cssHeight > 0 ? cssHeight : 1;
    fbWidth_ = framebufferWidth > 0 ? framebufferWidth : 1;
    fbHeight_ = framebufferHeight > 0 ? framebufferHeight : 1;
}

Vec2 PointerTracker::toPixels(double cssX, double cssY) const {
    // On a 400 x 800 canvas with an 800 x 1600 framebuffer both factors are 2, so (100, 200)
    // becomes (200, 1600 - 400 = 1200). Nothing is clamped: a position outside the canvas gives
    // pixels outside the framebuffer.
    const double sx = fbWidth_ / cssWidth_;
    const double sy = fbHeight_ / cssHeight_;
    return {static_cast<float>(cssX * sx), static_cast<float>(fbHeight_ - cssY * sy)};
}

// --- touch -----------------------------------------------------------------------------------

namespace {
/// CSS pixels a finger may slide and still tap.
constexpr double kTapSlop = 12;
}  // namespace

void PointerTracker::touchStart(long id, double cssX, double cssY) {
    // A finger that lands during a mouse press also counts as a later one. With all the slots
    // taken, a further finger is not recorded and its lift does nothing.
    if (touchHeld_ || mouseHeld_) {
        for (OtherFinger& f : others_)
            if (!f.down) {
                f = {id, cssX, cssY, true};
                break;
            }
        return;
    }
    touchHeld_ = true;
    touchId_ = id;
    input_.queueDown(toPixels(cssX, cssY));
}

void PointerTracker::touchMove(long id, double cssX, double cssY) {
    if (touchHeld_ && id == touchId_) {
        input_.queueMove(toPixels(cssX, cssY));
        return;
    }
    // The distance is taken per axis from where the finger went down: a slide of (12, 12) still
    // taps, one of (13, 0) does not. Dropping the finger is final, so sliding back does not
    // restore its tap.
    for (OtherFinger& f : others_)
        if (f.down && f.id == id && (std::fabs(cssX - f.x) > kTapSlop || std::fabs(cssY - f.y) > kTapSlop))
            f.down = false;  // a slide, not a tap
}

void PointerTracker::touchEnd(long id) {
    if (touchHeld_ && id == touchId_) {
        touchHeld_ = false;
        input_.queueUp();
        return;
    }
    // No position comes with a lift, so the tap lands where the finger first touched.
    for (OtherFinger& f : others_)
        if (f.down && f.id == id) {
            f.down = false;
            input_.queueTap(toPixels(f.x, f.y));
        }
}

void PointerTracker::touchCancel(long id) {
    if (touchHeld_ && id == touchId_) {
        touchHeld_ = false;
        input_.queueUp();
        return;
    }
    for (OtherFinger& f : others_)
        if (f.id == id) f.down = false;
}

// --- mouse -----------------------------------------------------------------------------------

void PointerTracker::mouseDown(double cssX, double cssY) {
    // A second press without a release between them is dropped here, or Input would see two downs
    // for one up.
    if (touchHeld_ || mouseHeld_) return;
    mouseHeld_ = true;
    input_.queueDown(toPixels(cssX, cssY));
}

void PointerTracker::mouseMove(double cssX, double cssY) {
    // Moves are queued with the button up as well, so the pointer follows a hovering mouse; during
    // a touch they would drag the finger's pointer away.
    if (!touchHeld_) input_.queueMove(toPixels(cssX, cssY));
}

void PointerTracker::mouseUp() {
    // Releases come from the whole window, including ones whose press was refused or began off the
    // canvas. Without this check such a release would queue an up while a finger is still holding.
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    input_.queueUp();
}

void PointerTracker::releaseAll() {
    // One up is enough for both flags, and none is queued when nothing is held, so repeated calls
    // do no harm. A touch end arriving afterwards finds its finger gone and is ignored.
    if (touchHeld_ || mouseHeld_) input_.queueUp();
    touchHeld_ = false;
    mouseHeld_ = false;
    for (OtherFinger& f : others_) f.down = false;
}

// --- page events -----------------------------------------------------------------------------

namespace {

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& tracker = *static_cast<PointerTracker*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change. Passing those on would start a resting
        // finger again whenever another one lands.
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            tracker.touchStart(t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            tracker.touchMove(t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        else if (type == EMSCRIPTEN_EVENT_TOUCHEND)
            tracker.touchEnd(t.identifier);
        else
            tracker.touchCancel(t.identifier);
    }
    return EM_TRUE;  // no scrolling, zooming or synthesised mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& tracker = *static_cast<PointerTracker*>(user);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        tracker.mouseMove(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
        return EM_FALSE;
    }
    // Buttons other than the main one neither press nor release, and keep the browser's own
    // behaviour.
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        tracker.mouseDown(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    else
        tracker.mouseUp();
    return EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<PointerTracker*>(user)->releaseAll();
    return EM_FALSE;
}

}  // namespace

void PointerTracker::attach(const char* canvasSelector) {
    emscripten_set_touchstart_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvasSelector, this, EM_FALSE, onMouse);
    // Moves are followed on the canvas (its coordinates), the release on the whole window, so
    // that letting go outside the canvas still lets go.
    emscripten_set_mousemove_callback(canvasSelector, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
}

}  // namespace weave
