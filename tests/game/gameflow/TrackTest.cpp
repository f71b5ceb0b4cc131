// Segments, their load, the pools and the recycler on the real gameplay scene.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameflow/ObjectReseter.h"
#include "tests/game/gameflow/GameplayTest.h"

using weave::SceneObject;
using weave::Vec3;

namespace {

class TrackTest : public GameplayTest {
protected:
    ObjectReseter& recycler() { return *world.find("ObjectReseter")->getComponent<ObjectReseter>(); }

    /// The active segment lying at `at`.
    PathController* segmentAt(Vec3 at) {
        for (PathController* p : game().listPathControl)
            if (active(*p) && p->transform().position() == at) return p;
        return nullptr;
    }

    /// Active objects of a pool that were not active before.
    template <class T>
    static std::vector<Vec3> newlyActive(const std::vector<T*>& pool, const std::set<const void*>& before) {
        // An entry's address is its identity, so one that was already in use is left out wherever
        // it has moved since.
        std::vector<Vec3> out;
        for (T* entry : pool)
            if (active(*entry) && !before.count(entry)) out.push_back(entry->transform().position());
        return out;
    }
    // Called before a segment is laid, to mark what is already in use for newlyActive. The
    // addresses are untyped so that cars, money and health can share one set.
    template <class T>
    static void remember(const std::vector<T*>& pool, std::set<const void*>& out) {
        for (T* entry : pool)
            if (active(*entry)) out.insert(entry);
    }
};

TEST_F(TrackTest, RunSetupLaysEmptySegmentsEndToEnd) {
    startGameplay();
    step(10);
    // Measured from the road, 12 wide and 60 long: the grounds lie 2.5 road widths out.
    EXPECT_FLOAT_EQ(game().pathZLength, 60);
    EXPECT_FLOAT_EQ(game().pathXLength, 30);
    // firstPathNumber counts the segments beyond the one at the origin. If it were 5, six would
    // lie at z 0 to 300 and the next would go to 360.
    ASSERT_EQ(game().listPathControl.size(), static_cast<size_t>(game().firstPathNumber + 1));
    EXPECT_EQ(countActive(game().listPathControl), game().firstPathNumber + 1);
    for (int i = 0; i <= game().firstPathNumber; ++i)
        EXPECT_NE(segmentAt({0, 0, 60.0f * static_cast<float>(i)}), nullptr) << i;
    EXPECT_EQ(game().pathPos, (Vec3{0, 0, 60.0f * static_cast<float>(game().firstPathNumber + 1)}));

    // The segments of the set-up carry no load, so the run opens on an empty road.
    EXPECT_EQ(countActive(game().listCarControl), 0);
    EXPECT_EQ(countActive(game().listMoneyPack), 0);
    EXPECT_EQ(countActive(game().listHealthPack), 0);
}

// The car starts on a lane, so traffic is placed in its path; every segment has room for its
// whole load; the first lane point measures the cars' reach but is not drawn on the road.
TEST_F(TrackTest, TheStartLineIsALaneAndTheLanePadIsNotDrawn) {
    startGameplay();
    const auto& points = game().pathPrefab->getComponent<PathController>()->paths;
    // The fullest load is the most cars plus one money pack and one health pack, each on a point
    // of its own.
    EXPECT_GE(points.size(), static_cast<size_t>(game().maxCarOnOnePath + 2));
    const float startX = PlayerController::Instance()->transform().position().x;
    int onStartLine = 0;
    // Each comparison adds 0 or 1. The x values must be equal exactly, because a car is placed at
    // the x of its lane point.
    for (const weave::Transform* p : points) onStartLine += p->localPosition().x == startX;
    EXPECT_GE(onStartLine, 2) << "a lane point on the start line in each half of a segment";

    const auto* pad = points[0]->sceneObject().getComponent<weave::MeshRenderer>();
    ASSERT_NE(pad, nullptr);
    // The renderer stays although it is hidden, because its bounds are what the cars' reach is
    // measured from.
    EXPECT_FALSE(pad->visible);
    // The reach is a quarter of this length, so more than 20 gives cars more than 5 units to be
    // placed along.
    EXPECT_GT(pad->bounds().size().z, 20);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_EQ(points[i]->sceneObject().getComponent<weave::MeshRenderer>(), nullptr)
            << "lane point " << i;
}

// Over many segments laid while playing, with the generator seeded differently each time.
TEST_F(TrackTest, EachObjectTakesItsOwnLanePointAndCarsStayWithinReach) {
    startGameplay();
    play();
    const auto* pad = game()
                          .pathPrefab->getComponent<PathController>()
                          ->paths[0]
                          ->sceneObject()
                          .getComponent<weave::MeshRenderer>();
    ASSERT_NE(pad, nullptr);
    // How far along z a car may lie from its lane point; together with the least distance of 3
    // checked below, it bounds where cars can stand.
    const float reach = 0.25f * pad->bounds().size().z;
    ASSERT_GT(reach, 5.0f);

    bool sawForward = false, sawBack = false;
    for (int i = 0; i < 40; ++i) {
        // The seed comes from the platform's ticks: 1000, then 8919, and so on, so the forty
        // rounds draw different loads.
        platform().ticks = 1000 + i * 7919;
        // Taken afresh each round, before the new segment gets its load, so that the load can be
        // told from objects already in use.
        std::set<const void*> before;
        remember(game().listCarControl, before);
        remember(game().listMoneyPack, before);
        remember(game().listHealthPack, before);

        // Where the new segment will lie; CreateNextPath moves pathPos one length further on.
        const Vec3 at = game().pathPos;
        game().CreateNextPath();
        EXPECT_EQ(game().pathPos, (at + Vec3{0, 0, game().pathZLength}));
        PathController* segment = segmentAt(at);
        ASSERT_NE(segment, nullptr);
        std::vector<Vec3> lanes;
        for (auto* p : segment->paths) lanes.push_back(p->position());
        // The load arrives over the following frames, not within CreateNextPath.
        step(6);

        auto onSegment = [&](std::vector<Vec3> v) {
            // A segment is 60 long and centred on its position. Anything further than 30 away
            // belongs to another segment that was filled during the same frames.
            std::erase_if(v, [&](Vec3 p) { return std::fabs(p.z - at.z) > 30; });
            return v;
        };
        const auto cars = onSegment(newlyActive(game().listCarControl, before));
        const auto money = onSegment(newlyActive(game().listMoneyPack, before));
        const auto health = onSegment(newlyActive(game().listHealthPack, before));
        EXPECT_GE(cars.size(), 1u);
        EXPECT_LE(cars.size(), 3u);
        EXPECT_LE(money.size(), 1u);
        EXPECT_LE(health.size(), 1u);

        // Lane points taken so far, shared by cars and pickups: a second object on the same point
        // fails to insert.
        std::set<size_t> used;
        for (Vec3 c : cars) {
            // The count of lane points stands for none found, which the assertion after the search
            // rejects.
            size_t lane = lanes.size();
            for (size_t k = 0; k < lanes.size(); ++k) {
                const float dz = std::fabs(c.z - lanes[k].z);
                // A car keeps the x and y of its lane point and is shifted only along z. With a
                // reach of 5.5 and a point at z 100, a car at 104 fits, while 102 is too close and
                // 106 too far.
                if (c.x == lanes[k].x && c.y == lanes[k].y && dz >= 3 && dz <= reach) lane = k;
            }
            ASSERT_LT(lane, lanes.size()) << "car at z " << c.z << " off every lane point";
            EXPECT_TRUE(used.insert(lane).second);
            (c.z > lanes[lane].z ? sawForward : sawBack) = true;
        }
        for (const auto* pickups : {&money, &health})
            for (Vec3 p : *pickups) {
                size_t lane = lanes.size();
                for (size_t k = 0; k < lanes.size(); ++k)
                    if (p == lanes[k] + Vec3{0, 1, 0}) lane = k;
                ASSERT_LT(lane, lanes.size());
                EXPECT_TRUE(used.insert(lane).second);
            }
    }
    // Both shifts must turn up somewhere in the forty rounds; a single segment may well show only
    // one.
    EXPECT_TRUE(sawForward);
    EXPECT_TRUE(sawBack);
}

TEST_F(TrackTest, SegmentsCycleThroughAPoolOfFirstPathNumberPlusTwo) {
    startGameplay();
    clearTraffic();
    play();
    // Long enough to lay many more segments than the pool holds, so it would keep growing if old
    // ones were not reused.
    run(12);
    ASSERT_EQ(game().GameState(), GameState::Playing);
    EXPECT_GT(game().pathPos.z, 60.0f * 12);  // segments were laid all along
    // The set-up makes firstPathNumber + 1. One more is needed because the next segment is laid
    // before the one being recycled is free; after that the pool goes round.
    EXPECT_EQ(game().listPathControl.size(), static_cast<size_t>(game().firstPathNumber + 2));
}

TEST_F(TrackTest, ASecondColliderOfTheSameSegmentIsIgnored) {
    startGameplay();
    PathController* segment = segmentAt({0, 0, 60});
    ASSERT_NE(segment, nullptr);
    // The road and the wall have colliders of their own, so one segment can touch the recycler
    // twice.
    auto* road = segment->transform().find("Road")->sceneObject().getComponent<weave::BoxCollider>();
    auto* wall = segment->transform().find("LeftWall")->sceneObject().getComponent<weave::BoxCollider>();
    const Vec3 next = game().pathPos;
    const size_t pooled = game().listPathControl.size();

    recycler().OnTriggerEnter(*road);
    recycler().OnTriggerEnter(*wall);
    EXPECT_FALSE(active(*segment));
    // One length further, not two: the second contact must not lay another segment.
    EXPECT_EQ(game().pathPos, (next + Vec3{0, 0, 60}));
    EXPECT_EQ(game().listPathControl.size(), pooled + 1);  // nothing was free yet
}

TEST_F(TrackTest, ARespawnContactSwitchesTheSegmentOffAndLogsItsName) {
    startGameplay();
    std::vector<std::string> lines;
    world.log().addSink([&](weave::LogLevel, const std::string& l) { lines.push_back(l); });
    PathController* segment = segmentAt({0, 0, 120});
    auto* respawn = world.find("Respawn")->getComponent<weave::BoxCollider>();

    // Called directly, so the contact needs no movement and no physics step.
    segment->OnTriggerEnter(*respawn);
    EXPECT_FALSE(active(*segment));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), segment->sceneObject().name());
    // Being switched off is what makes a segment free: the pool hands out this one instead of
    // making another.
    EXPECT_EQ(game().GetPathControl(), segment);
}

TEST_F(TrackTest, ABurningEffectUnderARecycledCarMovesToTheNextBurningCar) {
    startGameplay();
    CarController* first = game().GetCarControl();
    // A car counts as free until it is switched on; without this the next call could return the
    // same car.
    first->sceneObject().setActive(true);
    CarController* second = game().GetCarControl();
    second->sceneObject().setActive(true);
    ASSERT_NE(first, second);

    game().PlayCarBurningParticle(first->transform().position(), &first->transform());
    ASSERT_EQ(game().listCarBurningParticle.size(), 1u);
    weave::ParticleSystem* fire = game().listCarBurningParticle[0];
    first->sceneObject().setActive(false);  // as the recycler does
    EXPECT_EQ(fire->transform().parent(), &first->transform());
    // The effect's own switch is still on and only its parent hides it. A search for free effects
    // by that switch alone would take it for busy and make a second one.
    EXPECT_TRUE(fire->sceneObject().activeSelf());
    EXPECT_FALSE(active(*fire));

    second->transform().setPosition({3, 0, 200});
    game().PlayCarBurningParticle(Vec3{3, 1, 200}, &second->transform());
    EXPECT_EQ(game().listCarBurningParticle.size(), 1u);
    EXPECT_EQ(fire->transform().parent(), &second->transform());
    // The position given is in world space, so the car's own place must not be added to it.
    EXPECT_EQ(fire->transform().position(), (Vec3{3, 1, 200}));
    EXPECT_TRUE(active(*fire));
    EXPECT_TRUE(fire->isPlaying());
}

TEST_F(TrackTest, AMoneyBurstIsFreeAgainAfterOneStartLifetime) {
    startGameplay();
    game().PlayMoneyExplodeParticle({0, 1, 30});
    ASSERT_EQ(game().listMoneyExplodeParticle.size(), 1u);
    weave::ParticleSystem* burst = game().listMoneyExplodeParticle[0];
    const double lifetime = burst->startLifetimeMultiplier();
    const double frame = backend().frameTime();
    EXPECT_TRUE(active(*burst));

    // The burst is checked a frame before its lifetime ends and a frame after. With a lifetime of
    // 1 s at 60 frames a second, that is at about 0.983 and 1.017 s.
    run(lifetime - frame);
    EXPECT_TRUE(active(*burst));
    run(2 * frame);
    EXPECT_FALSE(active(*burst));
    game().PlayMoneyExplodeParticle({0, 1, 90});
    // The second burst must reuse the first one's system, so the pool stays at one.
    EXPECT_EQ(game().listMoneyExplodeParticle.size(), 1u);
}

TEST_F(TrackTest, TheRecyclerMovesOnlyForwardAndOnlyWhilePlaying) {
    startGameplay();
    PlayerController* player = PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    // The distance the recycler keeps behind the player.
    const float gap = recycler().originalZDistance;
    ASSERT_GT(gap, 0);
    const float start = recycler().transform().position().z;
    run(1);
    EXPECT_EQ(recycler().transform().position().z, start);  // Prepare

    // Without traffic, no crash can end the run during the two seconds and stop the recycler.
    clearTraffic();
    play();
    run(2);
    const Vec3 r = recycler().transform().position();
    EXPECT_GT(r.z, start);
    // A few units of slack, since the recycler need not have caught up with the player in the same
    // frame.
    EXPECT_NEAR(player->transform().position().z - r.z, gap, 3.0f);

    // Drawn back 5 units towards the recycler and held still: it still steps forward by 5.
    player->MovingSpeed = 0;
    // Leaves the player 5 short of the usual gap. With the player at 100, the recycler at 70 and a
    // gap of 28, the shift is -(30 - 28) - 5 = -7, so the player goes to 93, only 23 ahead.
    player->transform().setPosition(player->transform().position() +
                                    Vec3{0, 0, -(player->transform().position().z - r.z - gap) - 5});
    step();
    // Plain following would move the recycler back by 5. It goes forward by that amount instead,
    // so only the size of the difference counts and not its sign.
    EXPECT_NEAR(recycler().transform().position().z - r.z, 5.0f, 1e-3f);
}

}  // namespace
