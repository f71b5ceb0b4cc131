#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/render/TestFont.h"
#include "engine/render/Texture.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace weave;

namespace {

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Sums the signed areas of the triangles that share fan[0] and drops the sign only at the end, so
// either sweep direction gives a positive area. With n below 3 the loop does not run and the area
// is 0.
float fanArea(const std::array<Vec2, 7>& fan, int n) {
    float area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += 0.5f * cross2(fan[size_t(i)] - fan[0], fan[size_t(i) + 1] - fan[0]);
    return std::fabs(area);
}

// Takes the absolute value for each triangle, unlike fanArea, so windings may differ; triangles
// that overlap count twice. An empty list gives 0, the expected area of a cover at fill amount 0.
float trianglesArea(const std::vector<UiMesh::Vertex>& v, size_t from = 0) {
    float area = 0;
    for (size_t i = from; i + 2 < v.size(); i += 3)
        area +=
            0.5f * std::fabs(cross2(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position));
    return area;
}

/// An element of `size` pixels with its lower-left corner at `at`, unrotated.
UiDrawList::Item placedItem(UiDrawList::Kind kind, Color color, Vec2 at, Vec2 size, float pixelScale) {
    UiDrawList::Item item;
    item.kind = kind;
    // Counter-clockwise from the lower left, with y up: at (10, 20) with size 400 x 50 the corners
    // are (10, 20), (410, 20), (410, 70) and (10, 70).
    item.corners = {at, at + Vec2{size.x, 0}, at + size, at + Vec2{0, size.y}};
    item.color = color;
    item.pixelScale = pixelScale;
    return item;
}

UiDrawList::Item imageItem(const Image& image, Vec2 at, Vec2 size, float pixelScale = 1) {
    UiDrawList::Item item = placedItem(UiDrawList::Kind::Image, image.color, at, size, pixelScale);
    // The item keeps the image's address, so the image must outlive it. The colour was copied
    // above, so a later change to image.color needs a new item.
    item.image = &image;
    return item;
}

UiDrawList::Item labelItem(const Label& label, Vec2 at, Vec2 size, float pixelScale = 1) {
    UiDrawList::Item item = placedItem(UiDrawList::Kind::Label, label.color, at, size, pixelScale);
    item.label = &label;
    return item;
}

}  // namespace

TEST(UiMeshRadialFill, CoversTheFractionOfTheSquare) {
    // Each eighth of a turn from the top sweeps exactly one eighth of the square.
    for (int k = 0; k <= 8; ++k) {
        std::array<Vec2, 7> fan;
        int n = UiMesh::radialFan(float(k) / 8, false, true, fan);
        EXPECT_NEAR(fanArea(fan, n), float(k) / 8, 1e-5f) << k << "/8";
        if (k == 0) {
            EXPECT_EQ(n, 0);
        }
    }
    // In between, the sweep ends on the edge at the right angle from the centre.
    std::array<Vec2, 7> fan;
    int n = UiMesh::radialFan(0.1f, false, true, fan);
    // A tenth of a turn is 36 degrees from the top, so the last point lies about (0.363, 0.5) from
    // the centre. Passing x before y to atan2 measures the angle clockwise from straight up.
    Vec2 end = fan[size_t(n - 1)] - Vec2{0.5f, 0.5f};
    EXPECT_NEAR(std::atan2(end.x, end.y) * kRad2Deg, 36, 1e-3f);
    EXPECT_NEAR(std::max(std::fabs(end.x), std::fabs(end.y)), 0.5f, 1e-5f);
}

TEST(UiMeshRadialFill, StartsAtTheTopOrBottomAndSweepsEitherWay) {
    struct Case {
        bool fromBottom, clockwise;
        float signX, signY;  // the quadrant a quarter fill covers
    };
    const Case cases[] = {
        {false, true, 1, 1}, {false, false, -1, 1}, {true, true, -1, -1}, {true, false, 1, -1}};
    for (const Case& c : cases) {
        std::array<Vec2, 7> fan;
        int n = UiMesh::radialFan(0.25f, c.fromBottom, c.clockwise, fan);
        for (int i = 1; i < n; ++i) {
            // Multiplying by the expected sign turns the four quadrants into one test, an offset
            // of at least 0; the small slack admits points on the axes.
            EXPECT_GE((fan[size_t(i)].x - 0.5f) * c.signX, -1e-5f) << c.fromBottom << c.clockwise;
            EXPECT_GE((fan[size_t(i)].y - 0.5f) * c.signY, -1e-5f) << c.fromBottom << c.clockwise;
        }
    }
}

TEST(UiMeshRadialFill, AnImagesCoverEmptiesWithItsFillAmount) {
    // The revive countdown: a round cover on a wide rectangle still covers the fraction.
    Image cover;
    cover.fillMethod = FillMethod::Radial360;
    const Vec2 size{300, 150};
    for (float amount : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
        cover.setFillAmount(amount);
        UiMesh mesh;
        mesh.addImage(imageItem(cover, {40, 60}, size), nullptr);
        // Stretching the square to 300 x 150 scales the triangles alike, so the ratio survives:
        // amount 0.25 covers 11250 of 45000 square pixels.
        EXPECT_NEAR(trianglesArea(mesh.vertices()) / (size.x * size.y), amount, 1e-4f) << amount;
    }
}

TEST(UiMeshFill, BarsKeepTheShapeOfTheWholeRectangle) {
    struct Case {
        FillMethod method;
        bool fromEnd;
        float lo, hi;  // covered span along the fill's axis, as fractions
    };
    const Case cases[] = {
        {FillMethod::Horizontal, false, 0, 0.3f},
        {FillMethod::Horizontal, true, 0.7f, 1},
        {FillMethod::Vertical, false, 0, 0.3f},
        {FillMethod::Vertical, true, 0.7f, 1},
    };
    const Vec2 at{10, 20}, size{400, 50};
    for (const Case& c : cases) {
        Image bar;
        bar.cornerRadius = 25;
        bar.fillMethod = c.method;
        bar.fillFromEnd = c.fromEnd;
        bar.setFillAmount(0.3f);
        UiMesh mesh;
        mesh.addImage(imageItem(bar, at, size), nullptr);
        // One quad is enough, because the rounded ends come from the shape values in the vertices
        // and not from extra triangles.
        ASSERT_EQ(mesh.vertices().size(), 6u);
        bool horizontal = c.method == FillMethod::Horizontal;
        float lo = 1e9f, hi = -1e9f;
        for (const UiMesh::Vertex& v : mesh.vertices()) {
            float along = horizontal ? (v.position.x - at.x) / size.x : (v.position.y - at.y) / size.y;
            lo = std::min(lo, along);
            hi = std::max(hi, along);
            // Shape coordinates are those of the full bar, so its rounded end stays put.
            float local = horizontal ? v.local.x : v.local.y;
            float extent = horizontal ? size.x : size.y;
            // For the horizontal bar filled from its start, the span 0 to 0.3 runs from x = 10 to
            // 130 and local.x from -200 to -80. Measured on the cut quad instead, local.x would
            // run from -60 to 60 and the bar would round off at the cut.
            EXPECT_NEAR(local, (along - 0.5f) * extent, 1e-3f);
            EXPECT_FLOAT_EQ(v.halfSize.x, size.x / 2);
            EXPECT_FLOAT_EQ(v.radius, 25);
        }
        EXPECT_NEAR(lo, c.lo, 1e-5f);
        EXPECT_NEAR(hi, c.hi, 1e-5f);
    }
}

TEST(UiMeshImage, FollowsTheItemsCornersScaleAndColour) {
    Image card;
    card.cornerRadius = 80;  // more than half the short side: it becomes a pill
    card.color = {1, 0, 0, 0.5f};
    card.fillMethod = FillMethod::None;
    card.setFillAmount(0);  // no fill method: always whole
    // Turned a quarter turn: the element's x axis points up the screen.
    UiDrawList::Item item = imageItem(card, {0, 0}, {200, 100});
    // Lower-left, lower-right, upper-right and upper-left of the element, in that order: its
    // 200-pixel width runs up the screen and its top edge lies at x = 0.
    item.corners = {Vec2{100, 0}, Vec2{100, 200}, Vec2{0, 200}, Vec2{0, 0}};
    item.pixelScale = 0.5f;
    UiMesh mesh;
    mesh.addImage(item, nullptr);
    ASSERT_EQ(mesh.vertices().size(), 6u);
    const UiMesh::Vertex& first = mesh.vertices()[0];
    EXPECT_EQ(first.position, (Vec2{100, 0}));
    // Local coordinates ignore the turn: the lower-left corner is still minus half of 200 x 100.
    EXPECT_EQ(first.local, (Vec2{-100, -50}));
    EXPECT_FLOAT_EQ(first.radius, 40);  // 80 reference pixels at half scale
    EXPECT_EQ(first.color[0], 255);
    // 0.5 * 255 is 127.5, rounded up to 128.
    EXPECT_EQ(first.color[3], 128);
    EXPECT_EQ(first.mode, float(UiMesh::Mode::Shape));
    // The sprite's top row (v = 0) is drawn at the element's top edge.
    for (const UiMesh::Vertex& v : mesh.vertices())
        if (v.local.y > 0) {
            EXPECT_FLOAT_EQ(v.uv.y, 0);
        }

    card.cornerRadius = 30;
    // Without this, vertex 0 would still be the turned card's, with its radius of 40.
    mesh.clear();
    mesh.addImage(imageItem(card, {0, 0}, {200, 100}, 2), nullptr);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].radius, 50);  // 60 clamped to half of 100
}

TEST(UiMeshBatches, AChangeOfSpriteOrBetweenTextAndShapesStartsANewDrawCall) {
    REQUIRE_TEST_FONT();
    Texture a, b;
    Image flat, withA, withB;
    Label caption;
    caption.text = "Play";
    std::vector<UiDrawList::Item> items = {
        imageItem(flat, {0, 0}, {100, 100}),    imageItem(withA, {0, 0}, {100, 100}),
        labelItem(caption, {0, 0}, {100, 100}), imageItem(flat, {0, 0}, {100, 100}),
        imageItem(withA, {0, 0}, {100, 100}),   imageItem(withB, {0, 0}, {100, 100}),
        labelItem(caption, {0, 0}, {100, 100}), imageItem(withA, {0, 0}, {100, 100}),
    };
    const Texture* sprites[] = {nullptr, &a, nullptr, nullptr, &a, &b, nullptr, &a};
    UiMesh mesh;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == UiDrawList::Kind::Image)
            mesh.addImage(items[i], sprites[i]);
        else
            mesh.addLabel(items[i], font);
    }
    // Flat and A share one; the caption; flat and A again; B; the caption; A.
    const Texture* batchSprites[] = {&a, nullptr, &a, &b, nullptr, &a};
    const bool batchText[] = {false, true, false, false, true, false};
    ASSERT_EQ(mesh.batches().size(), std::size(batchSprites));
    uint32_t next = 0;
    for (size_t i = 0; i < mesh.batches().size(); ++i) {
        const UiMesh::Batch& batch = mesh.batches()[i];
        EXPECT_EQ(batch.sprite, batchSprites[i]) << i;
        EXPECT_EQ(batch.text, batchText[i]) << i;
        for (uint32_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v)
            EXPECT_EQ(mesh.vertices()[v].mode == float(UiMesh::Mode::Glyph), batch.text) << i;
        EXPECT_EQ(batch.firstVertex, next);
        next += batch.vertexCount;
    }
    EXPECT_EQ(next, mesh.vertices().size());
}

TEST(UiMeshLabel, OutlinesGoUnderEveryGlyphAndScaleWithTheCanvas) {
    REQUIRE_TEST_FONT();
    Label score;
    score.text = "00:12";
    score.fontSize = 60;
    score.outline = true;
    score.outlineColor = {0, 0, 0.2f, 1};
    UiMesh mesh;
    mesh.addLabel(labelItem(score, {0, 0}, {400, 100}), font);
    const auto& v = mesh.vertices();
    ASSERT_EQ(v.size(), 2u * 5u * 6u);  // five glyphs, rim then face
    // The first half holds the rims of the five glyphs and the second half their faces, in the
    // same order, so v[i] and v[half + i] are the same corner. Going glyph by glyph instead would
    // let a rim cover part of its neighbour's face.
    size_t half = v.size() / 2;
    for (size_t i = 0; i < half; ++i) {
        EXPECT_EQ(v[i].mode, float(UiMesh::Mode::Glyph));
        EXPECT_LT(v[i].radius, v[half + i].radius);  // the rim's threshold reaches further out
        EXPECT_EQ(v[i].position, v[half + i].position);
        // 0.2 * 255 is 51.
        EXPECT_EQ(v[i].color[2], 51);
        EXPECT_EQ(v[half + i].color[0], 255);
    }
    // The same label on a canvas scaled by two spans twice the pixels.
    float width1 = v[half - 1].position.x - v[0].position.x;
    score.outline = false;
    UiMesh big;
    // The label's fontSize stays at 60, so the doubling has to come from the item.
    big.addLabel(labelItem(score, {0, 0}, {800, 200}, 2), font);
    ASSERT_EQ(big.vertices().size(), half);
    EXPECT_NEAR(big.vertices()[half - 1].position.x - big.vertices()[0].position.x, 2 * width1, 1e-2f);
    // Hidden text draws nothing.
    score.color.a = 0;
    UiMesh none;
    // A new item is needed, because labelItem copies the colour when it is called.
    none.addLabel(labelItem(score, {0, 0}, {400, 100}), font);
    EXPECT_TRUE(none.vertices().empty());
}
