#include "engine/render/RenderBatcher.h"

#include <algorithm>
#include <functional>

namespace weave {

namespace {

// Negative when the upper 3 × 3 mirrors: scale (-1, 1, 1) gives -1, while two negative axes cancel
// out.
float determinant3(const Mat4& m) {
    const float* a = m.m;
    return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
           a[8] * (a[1] * a[6] - a[5] * a[2]);
}

// Unrelated pointers have no guaranteed order under a plain <, but std::less gives them one, as
// sorting needs.
bool less(const void* a, const void* b) { return std::less<const void*>()(a, b); }

}  // namespace

void RenderBatcher::clear() {
    items_.clear();
    order_.clear();
    batches_.clear();
    instances_.clear();
}

void RenderBatcher::add(const Item& item) {
    Item& stored = items_.emplace_back(item);
    // A Mirrored bit from the caller is dropped, so the matrix alone decides it.
    stored.flags = static_cast<uint8_t>(item.flags & (Transparent | Unlit));
    if (determinant3(item.model) < 0) stored.flags |= Mirrored;
}

bool RenderBatcher::sameBatch(const Item& a, const Item& b) const {
    return a.mesh == b.mesh && a.texture == b.texture && a.flags == b.flags;
}

bool RenderBatcher::drawsBefore(uint32_t ia, uint32_t ib) const {
    const Item& a = items_[ia];
    const Item& b = items_[ib];
    bool ta = a.flags & Transparent, tb = b.flags & Transparent;
    if (ta != tb) return tb;
    if (ta && a.depth != b.depth) return a.depth > b.depth;
    if (a.flags != b.flags) return a.flags < b.flags;
    if (a.texture != b.texture) return less(a.texture, b.texture);
    if (a.mesh != b.mesh) return less(a.mesh, b.mesh);
    if (!ta && a.depth != b.depth) return a.depth < b.depth;
    return ia < ib;  // a total order, so equal keys keep the order they were added in
}

void RenderBatcher::build() {
    // 1. Order the items: opaque by state, transparent from far to near.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) { return drawsBefore(a, b); });
    // 2. Cut the order into runs of one batch each.
    batches_.clear();
    instances_.clear();
    const Item* previous = nullptr;
    for (uint32_t index : order_) {
        const Item& item = items_[index];
        if (!previous || !sameBatch(*previous, item)) {
            Batch& b = batches_.emplace_back();
            b.mesh = item.mesh;
            b.texture = item.texture;
            b.flags = item.flags;
            b.firstInstance = static_cast<uint32_t>(instances_.size());
            b.depth = item.depth;
        }
        emit(item);
        ++batches_.back().instanceCount;
        previous = &item;
    }
    // 3. Opaque batches from near to far; the transparent ones keep their order after them.
    // A frame has a few dozen batches: an insertion sort, stable and allocating nothing.
    size_t opaque = 0;
    while (opaque < batches_.size() && !(batches_[opaque].flags & Transparent)) ++opaque;
    for (size_t i = 1; i < opaque; ++i)
        for (size_t k = i; k > 0 && batches_[k].depth < batches_[k - 1].depth; --k)
            std::swap(batches_[k], batches_[k - 1]);
}

void RenderBatcher::emit(const Item& item) {
    Instance& out = instances_.emplace_back();
    // Turns column order into rows and drops the bottom row; the translation in m[12] to m[14]
    // lands in model[3], [7] and [11].
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) out.model[r * 4 + c] = item.model.m[c * 4 + r];
    const Color& k = item.color;
    const Color& e = item.emission;
    const float color[4] = {k.r, k.g, k.b, k.a};
    // Emission adds light, never coverage.
    const float emission[4] = {e.r, e.g, e.b, 0};
    std::copy(color, color + 4, out.color);
    std::copy(emission, emission + 4, out.emission);
}

}  // namespace weave
