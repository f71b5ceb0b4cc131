#pragma once
// Turns the frame's visible mesh renderers into as few draw calls as possible.
//
// Every renderer becomes one instance: its model matrix, its material colour and its
// emission. Instances that share geometry, texture and render state form one batch, drawn
// by a single instanced call whatever their colours, so twenty traffic cars with their own
// flashing materials still cost one call per body shape. Opaque batches come first, from
// the one whose nearest instance is nearest, each batch's instances from near to far: what
// is drawn first hides what lies behind it from the depth test, so the pixels it covers are
// shaded once (a software rasterizer pays for every pixel shaded). Transparent instances
// follow from the farthest to the nearest, and only neighbours in that order merge, so
// blending stays correct.
//
// The batcher never looks inside the geometry or the texture: callers pass whatever
// identifies them (the renderer passes its uploaded buffers). Buffers are reused, so a
// frame allocates nothing once they have grown.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace weave {

class RenderBatcher {
public:
    enum Flag : uint8_t {
        Transparent = 1,
        /// Not lit or fogged.
        Unlit = 2,
        /// The model matrix mirrors, so triangles wind the other way on screen.
        Mirrored = 4,
    };

    struct Item {
        /// Identity only, never dereferenced.
        const void* mesh = nullptr;
        const void* texture = nullptr;
        /// Transparent and Unlit; Mirrored is worked out from the matrix.
        uint8_t flags = 0;
        Mat4 model;
        Color color;
        Color emission = Color::black();
        /// Distance ahead of the camera; orders transparent instances.
        float depth = 0;
    };

    /// What the vertex shader reads per instance: the rows of the model matrix's upper
    /// 3 × 4, the tint and the emission.
    struct Instance {
        float model[12];
        float color[4];
        float emission[4];
    };

    struct Batch {
        const void* mesh = nullptr;
        const void* texture = nullptr;
        uint8_t flags = 0;
        uint32_t firstInstance = 0;
        uint32_t instanceCount = 0;
        /// The depth of its nearest instance (opaque) or of its first (transparent).
        float depth = 0;
    };

    void clear();
    void add(const Item& item);
    /// Sorts the items and fills batches() and instances().
    void build();

    const std::vector<Batch>& batches() const { return batches_; }
    /// In batch order: a batch's instances are contiguous from its firstInstance.
    const std::vector<Instance>& instances() const { return instances_; }

private:
    bool sameBatch(const Item& a, const Item& b) const;
    bool drawsBefore(uint32_t a, uint32_t b) const;
    void emit(const Item& item);

    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
};

}  // namespace weave
