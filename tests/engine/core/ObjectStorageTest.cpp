#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/ObjectStorage.h"

using weave::ObjectStorage;

namespace {

bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % ObjectStorage::kGrain == 0; }

// What a destroyed object gives back must be what the next clone of its size gets: that is
// how pools grow without the heap once a scene has been played through.
TEST(ObjectStorageTest, GivenBackMemoryGoesToTheNextRequestOfItsSize) {
    void* a = ObjectStorage::allocate(40);
    void* b = ObjectStorage::allocate(40);
    ObjectStorage::deallocate(a, 40);
    void* other = ObjectStorage::allocate(100);
    EXPECT_NE(other, a) << "another size class";
    EXPECT_EQ(ObjectStorage::allocate(33), a) << "33 and 40 bytes share the 48-byte class";
    ObjectStorage::deallocate(b, 40);
    ObjectStorage::deallocate(a, 40);
    ObjectStorage::deallocate(other, 100);
}

TEST(ObjectStorageTest, HandsOutAlignedMemoryAndLeavesLargeRequestsToTheHeap) {
    ObjectStorage::reserve(64 * 1024);
    ASSERT_GE(ObjectStorage::spare(), 64u * 1024);
    std::vector<std::pair<void*, size_t>> taken;
    for (size_t bytes : {size_t{1}, size_t{16}, size_t{17}, size_t{200}, ObjectStorage::kLargest}) {
        void* p = ObjectStorage::allocate(bytes);
        EXPECT_TRUE(aligned(p)) << bytes << " bytes";
        taken.emplace_back(p, bytes);
    }
    const size_t spare = ObjectStorage::spare();
    void* large = ObjectStorage::allocate(ObjectStorage::kLargest + 1);
    EXPECT_EQ(ObjectStorage::spare(), spare) << "too large for a size class";
    ObjectStorage::deallocate(large, ObjectStorage::kLargest + 1);
    for (auto [p, bytes] : taken) ObjectStorage::deallocate(p, bytes);
}

}  // namespace
