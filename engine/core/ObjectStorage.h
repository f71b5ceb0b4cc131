#pragma once
// Where scene objects, components, their liveness tokens and their small lists live.
//
// Cloning a pooled template during play must not go to the heap: the storage hands out
// memory from blocks reserved when a scene is built (World sizes the reservation from the
// scene's templates), and what a destroyed object gave back is handed out again to the next
// request of the same size. When a block runs out a new one is taken, so a scene that needs
// more than was reserved still works; it only allocates then.
//
// Sizes are rounded up to 16 bytes; anything larger than kLargest, or aligned beyond 16,
// comes from the heap as usual. One storage serves the whole process, one thread at a
// time (a desktop start builds its world on another and hands it over at join): a Ref may outlive its world,
// and its token's memory must outlive it too.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace weave {

class ObjectStorage {
public:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargest = 8192;
    static constexpr size_t kBlockBytes = 256 * 1024;

    static void* allocate(size_t bytes);
    static void deallocate(void* p, size_t bytes) noexcept;
    /// Makes sure `bytes` more can be carved without going to the heap.
    static void reserve(size_t bytes);
    /// Bytes that can still be carved from the current block.
    static size_t spare();
    /// What `bytes` takes once rounded to its size class.
    static constexpr size_t rounded(size_t bytes) { return (bytes + kGrain - 1) / kGrain * kGrain; }
};

/// A standard allocator over ObjectStorage, for the containers and tokens of scene objects.
template <class T>
struct StorageAllocator {
    using value_type = T;
    StorageAllocator() = default;
    template <class U>
    StorageAllocator(const StorageAllocator<U>&) {}

    T* allocate(size_t n) {
        if constexpr (alignof(T) > ObjectStorage::kGrain)
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(ObjectStorage::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if constexpr (alignof(T) > ObjectStorage::kGrain) {
            ::operator delete(p);
        } else {
            ObjectStorage::deallocate(p, n * sizeof(T));
        }
    }
    template <class U>
    bool operator==(const StorageAllocator<U>&) const {
        return true;
    }
};

template <class T>
using StorageVector = std::vector<T, StorageAllocator<T>>;

/// A base for a class whose objects are made during play and should come from ObjectStorage
/// rather than the heap (through new and delete, as with any class).
struct InObjectStorage {
    static void* operator new(size_t bytes) { return ObjectStorage::allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { ObjectStorage::deallocate(p, bytes); }
};

}  // namespace weave
