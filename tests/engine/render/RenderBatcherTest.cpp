/*
 * Checks how RenderBatcher turns queued items into instanced draws. Items go in through add, build
 * groups and orders them, and each batch then points at its run of the shared instance array with
 * firstInstance and instanceCount. The tests mark items by mesh address, colour or position and
 * look for those marks in the output, since build is free to reorder what was added.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/RenderBatcher.h"

using namespace weave;

namespace {

// Stand-ins for uploaded meshes and textures: only their addresses matter.
int meshes[8];
int textures[4];

// Depth is a field of its own, not read from the matrix here, so the helper copies z into it. A
// test that places an item by z thereby also sets its sorting distance, larger being farther.
RenderBatcher::Item item(int mesh, int texture, Vec3 at = {}, uint8_t flags = 0) {
    RenderBatcher::Item it;
    it.mesh = &meshes[mesh];
    it.texture = &textures[texture];
    it.flags = flags;
    it.model = Mat4::trs(at, Quat::identity(), Vec3::one());
    it.depth = at.z;
    return it;
}

uint32_t totalInstances(const RenderBatcher& b) {
    uint32_t n = 0;
    for (const auto& batch : b.batches()) n += batch.instanceCount;
    return n;
}

}  // namespace

TEST(RenderBatcher, OneBatchPerMeshAndTextureWhateverTheColours) {
    struct Case {
        int renderers, meshKinds, textureKinds;
        size_t batches;
    };
    // With 140 renderers, 4 meshes and 2 textures, mesh 3 always takes texture 3 % 2 = 1, so there
    // are 4 pairs and 4 batches, not 8. With 5 renderers and 8 meshes, just meshes 0 to 4 turn up,
    // which gives 5.
    const Case cases[] = {
        {0, 1, 1, 0},   {1, 1, 1, 1},   {140, 1, 1, 1}, {140, 7, 1, 7},
        {140, 4, 2, 4}, {140, 8, 4, 8}, {5, 8, 1, 5},
    };
    for (const Case& c : cases) {
        RenderBatcher b;
        for (int i = 0; i < c.renderers; ++i) {
            // Textures follow meshes, so each mesh always comes with the same texture.
            RenderBatcher::Item it =
                item(i % c.meshKinds, (i % c.meshKinds) % c.textureKinds, {0, 0, float(i)});
            it.color = {float(i % 3) / 3.0f, 0.5f, 1, 1};  // every car its own tint
            b.add(it);
        }
        b.build();
        EXPECT_EQ(b.batches().size(), c.batches)
            << c.renderers << " renderers of " << c.meshKinds << " meshes";
        // The batch count alone would not notice a dropped or doubled item; these two sums do.
        EXPECT_EQ(totalInstances(b), uint32_t(c.renderers));
        EXPECT_EQ(b.instances().size(), size_t(c.renderers));
    }
}

TEST(RenderBatcher, ABatchsInstancesAreContiguousAndCarryTheirOwnData) {
    RenderBatcher b;
    for (int i = 0; i < 6; ++i) {
        RenderBatcher::Item it = item(i % 2, 0, {float(i), 2, 3});
        it.color = {float(i), 0, 0, 1};
        it.emission = {0, float(i), 0, 1};
        b.add(it);
    }
    b.build();
    ASSERT_EQ(b.batches().size(), 2u);
    for (const auto& batch : b.batches()) {
        // Subtracting the array's start turns the address back into the mesh index, 0 or 1 here.
        int mesh = static_cast<const int*>(batch.mesh) - meshes;
        for (uint32_t k = 0; k < batch.instanceCount; ++k) {
            const auto& inst = b.instances()[batch.firstInstance + k];
            // Red carries the loop index, so it names the item this instance came from wherever
            // build placed it. The other fields are checked against that same item.
            int source = int(inst.color[0]);
            EXPECT_EQ(source % 2, mesh);
            // Rows of the model matrix: the translation ends each row.
            EXPECT_FLOAT_EQ(inst.model[3], float(source));
            EXPECT_FLOAT_EQ(inst.model[7], 2);
            EXPECT_FLOAT_EQ(inst.model[11], 3);
            EXPECT_FLOAT_EQ(inst.model[0], 1);
            EXPECT_FLOAT_EQ(inst.emission[1], float(source));
            EXPECT_FLOAT_EQ(inst.emission[3], 0);  // emission adds light, never alpha
        }
    }
}

TEST(RenderBatcher, OpaqueFirstThenTransparentFromFarToNear) {
    RenderBatcher b;
    b.add(item(0, 0, {0, 0, 10}, RenderBatcher::Transparent));
    b.add(item(1, 0, {0, 0, 5}));
    b.add(item(0, 0, {0, 0, 30}, RenderBatcher::Transparent));
    b.add(item(2, 0, {0, 0, 20}, RenderBatcher::Transparent));
    b.add(item(1, 0, {0, 0, 50}));
    b.build();
    const auto& batches = b.batches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].flags & RenderBatcher::Transparent);
    EXPECT_EQ(batches[0].instanceCount, 2u);
    // Mesh 0 at 30, mesh 2 at 20, mesh 0 at 10: the two mesh-0 glasses must not merge
    // across the one between them.
    std::vector<const void*> order;
    for (size_t i = 1; i < batches.size(); ++i) {
        EXPECT_TRUE(batches[i].flags & RenderBatcher::Transparent);
        EXPECT_EQ(batches[i].instanceCount, 1u);
        order.push_back(batches[i].mesh);
    }
    EXPECT_EQ(order, (std::vector<const void*>{&meshes[0], &meshes[2], &meshes[0]}));
    EXPECT_FLOAT_EQ(b.instances()[batches[1].firstInstance].model[11], 30);
}

TEST(RenderBatcher, OpaqueBatchesAndTheirInstancesGoFromNearToFar) {
    // What is drawn first hides what lies behind it from the depth test.
    RenderBatcher b;
    b.add(item(0, 0, {0, 0, 40}));
    b.add(item(1, 1, {0, 0, 30}));
    b.add(item(0, 0, {0, 0, 10}));
    b.add(item(2, 0, {0, 0, 20}));
    b.add(item(1, 1, {0, 0, 5}));
    b.add(item(3, 0, {0, 0, 15}, RenderBatcher::Transparent));
    b.build();
    const auto& batches = b.batches();
    ASSERT_EQ(batches.size(), 4u);
    std::vector<const void*> order;
    for (const auto& batch : batches) order.push_back(batch.mesh);
    // Opaque batches rank by their nearest instance: mesh 1 at 5, mesh 0 at 10, mesh 2 at 20.
    // Transparent mesh 3 comes last even though its 15 is nearer than mesh 2.
    EXPECT_EQ(order, (std::vector<const void*>{&meshes[1], &meshes[0], &meshes[2], &meshes[3]}));
    std::vector<float> depths;
    for (const auto& batch : batches)
        for (uint32_t k = 0; k < batch.instanceCount; ++k)
            depths.push_back(b.instances()[batch.firstInstance + k].model[11]);
    // The 30 ahead of the 10 shows that a batch stays whole: mesh 1 draws both its instances, 5
    // then 30, before mesh 0 starts with 10 and 40.
    EXPECT_EQ(depths, (std::vector<float>{5, 30, 10, 40, 20, 15}));
}

TEST(RenderBatcher, StateSplitsBatchesOfTheSameMesh) {
    RenderBatcher b;
    b.add(item(0, 0));
    b.add(item(0, 0, {}, RenderBatcher::Unlit));
    RenderBatcher::Item mirrored = item(0, 0);
    // A scale of -1 on one axis flips the triangles' winding. The item's own flags stay 0, so the
    // Mirrored flag expected below has to be worked out from the matrix.
    mirrored.model = Mat4::trs({}, Quat::identity(), {-1, 1, 1});
    b.add(mirrored);
    b.add(item(0, 1));
    b.add(item(0, 0));
    b.build();
    // Five items make four batches: the first and last are alike and merge, while the unlit, the
    // mirrored and the differently textured one each stand alone.
    ASSERT_EQ(b.batches().size(), 4u);
    std::set<uint8_t> flags;
    for (const auto& batch : b.batches()) flags.insert(batch.flags);
    EXPECT_TRUE(flags.count(RenderBatcher::Mirrored));
    EXPECT_TRUE(flags.count(RenderBatcher::Unlit));
    EXPECT_EQ(totalInstances(b), 5u);
}

TEST(RenderBatcher, ClearStartsAnEmptyFrame) {
    RenderBatcher b;
    b.add(item(0, 0));
    b.build();
    b.clear();
    // Building again shows that clear dropped the queued item too, not just the finished batches.
    b.build();
    EXPECT_TRUE(b.batches().empty());
    EXPECT_TRUE(b.instances().empty());
}
