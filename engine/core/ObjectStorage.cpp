#include "engine/core/ObjectStorage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define WEAVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEAVE_ASAN 1
#endif
#endif
#ifdef WEAVE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace weave {

namespace {

// Under the address sanitizer, memory that is not handed out is poisoned, so a destroyed
// object read through a stale pointer is still reported, as with the heap.
void poison([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#ifdef WEAVE_ASAN
    ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}
void unpoison([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#ifdef WEAVE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

struct FreeNode {
    FreeNode* next;
};

struct State {
    std::array<FreeNode*, ObjectStorage::kLargest / ObjectStorage::kGrain> free{};
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
    /// Every block, so leak checkers see each one held for the process's life.
    std::vector<std::byte*> blocks;
};

State& state() {
    // Never destroyed: tokens held by statics are given back after every other destructor.
    static State* s = new State;
    return *s;
}

size_t sizeClass(size_t bytes) {
    return (std::max<size_t>(bytes, 1) + ObjectStorage::kGrain - 1) / ObjectStorage::kGrain - 1;
}

void newBlock(State& s, size_t atLeast) {
    const size_t bytes = std::max(ObjectStorage::kBlockBytes, ObjectStorage::rounded(atLeast));
    // Blocks are kept for the process's life; their memory is reused through the free lists.
    // Plain new, so the benchmarks count a block like any allocation; aligned here by hand.
    auto* raw = static_cast<std::byte*>(::operator new(bytes + ObjectStorage::kGrain));
    s.blocks.push_back(raw);
    const auto misalignment = reinterpret_cast<std::uintptr_t>(raw) % ObjectStorage::kGrain;
    s.cursor = misalignment ? raw + (ObjectStorage::kGrain - misalignment) : raw;
    s.end = s.cursor + bytes;
    poison(s.cursor, bytes);
}

}  // namespace

void* ObjectStorage::allocate(size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    State& s = state();
    const size_t cls = sizeClass(bytes);
    const size_t size = (cls + 1) * kGrain;
    if (FreeNode* node = s.free[cls]) {
        unpoison(node, size);
        s.free[cls] = node->next;
        return node;
    }
    if (static_cast<size_t>(s.end - s.cursor) < size) newBlock(s, size);
    void* p = s.cursor;
    s.cursor += size;
    unpoison(p, size);
    return p;
}

void ObjectStorage::deallocate(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    State& s = state();
    const size_t cls = sizeClass(bytes);
    auto* node = static_cast<FreeNode*>(p);
    node->next = s.free[cls];
    s.free[cls] = node;
    poison(p, (cls + 1) * kGrain);
}

void ObjectStorage::reserve(size_t bytes) {
    State& s = state();
    if (spare() < bytes) newBlock(s, bytes);
}

size_t ObjectStorage::spare() {
    State& s = state();
    return static_cast<size_t>(s.end - s.cursor);
}

}  // namespace weave
