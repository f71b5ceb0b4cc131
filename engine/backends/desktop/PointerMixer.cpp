/*
 * Merges mouse presses and held keys into one run of downs, moves and ups for Input. Key changes
 * and mouse releases update the held state, then followKeys compares it with keyHolding_ and
 * keySide_ and queues only the difference. mouseHeld_ and keyHolding_ are never both true:
 * mouseDown ends the key's hold first, and followKeys does nothing while the mouse is down.
 */
#include "engine/backends/desktop/PointerMixer.h"

#include "engine/core/Input.h"

namespace weave {

Vec2 PointerMixer::toFramebuffer(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                 int framebufferWidth, int framebufferHeight) {
    // Avoids dividing by a zero window size.
    if (windowWidth <= 0 || windowHeight <= 0) return {0, 0};
    // For an 800x600 window with a 1600x1200 framebuffer both scales are 2, so the cursor at (200,
    // 150) becomes (400, (600 - 150) * 2) = (400, 900).
    double sx = static_cast<double>(framebufferWidth) / windowWidth;
    double sy = static_cast<double>(framebufferHeight) / windowHeight;
    return {static_cast<float>(cursorX * sx), static_cast<float>((windowHeight - cursorY) * sy)};
}

void PointerMixer::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
    if (keyHolding_ && !mouseHeld_) input_.queueMove(keyPosition(keySide_));
}

// --- mouse ----------------------------------------------------------------------------------

void PointerMixer::mouseDown(Vec2 pixels) {
    if (mouseHeld_) return;
    // A press is a new touch: the key's hold ends first.
    if (keyHolding_) {
        input_.queueUp();
        keyHolding_ = false;
    }
    mouseHeld_ = true;
    input_.queueDown(pixels);
}

void PointerMixer::mouseMove(Vec2 pixels) {
    if (mouseHeld_) input_.queueMove(pixels);
}

void PointerMixer::mouseUp() {
    if (!mouseHeld_) return;
    // Must be cleared before followKeys, which returns at once while the mouse counts as held.
    mouseHeld_ = false;
    input_.queueUp();
    followKeys();
}

// --- keys -----------------------------------------------------------------------------------

void PointerMixer::keyDown(Side side, int key) {
    for (HeldKey& k : keys_)
        if (k.order != 0 && k.key == key) return;  // already held (a repeat)
    // Takes the first free slot; when all kMaxKeys slots are in use, the new key is ignored.
    for (HeldKey& k : keys_)
        if (k.order == 0) {
            k = {key, side, nextOrder_++};
            break;
        }
    followKeys();
}

void PointerMixer::keyUp(Side, int key) {
    for (HeldKey& k : keys_)
        if (k.order != 0 && k.key == key) k = {};
    followKeys();
}

void PointerMixer::releaseAll() {
    for (HeldKey& k : keys_) k = {};
    // One release is enough, since the mouse and the keys share a single pointer.
    if (mouseHeld_ || keyHolding_) input_.queueUp();
    mouseHeld_ = false;
    keyHolding_ = false;
}

const PointerMixer::HeldKey* PointerMixer::activeKey() const {
    const HeldKey* best = nullptr;
    for (const HeldKey& k : keys_)
        if (k.order != 0 && (!best || k.order > best->order)) best = &k;
    return best;
}

Vec2 PointerMixer::keyPosition(Side side) const {
    float x = static_cast<float>(width_) * (side == Side::Left ? 0.25f : 0.75f);
    return {x, static_cast<float>(height_) * 0.5f};
}

void PointerMixer::followKeys() {
    if (mouseHeld_) return;
    const HeldKey* key = activeKey();
    if (!key) {
        if (keyHolding_) input_.queueUp();
        keyHolding_ = false;
        return;
    }
    // Pressing Right while Left is held slides the pointer from 25 % to 75 % of the width without
    // lifting it; letting Right go slides it back.
    if (!keyHolding_) {
        input_.queueDown(keyPosition(key->side));
    } else if (key->side != keySide_) {
        input_.queueMove(keyPosition(key->side));
    }
    keyHolding_ = true;
    keySide_ = key->side;
}

}  // namespace weave
