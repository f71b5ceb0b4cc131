// One engine frame over a busy scene: 1,000 active objects that move every frame, 100
// running routines and 200 colliders (triggers on kinematic bodies sweeping past static
// boxes, so contacts begin and end all the time). Reports time per frame and heap
// allocations per frame after warm-up; the steady state must allocate nothing.

#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace weave;

namespace {

struct Mover : ComponentOf<Mover> {
    float phase = 0;
    float speed = 1;
    void Update() override {
        phase += world().time().deltaTime * speed;
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, p.y, std::sin(phase) * 20.0f});
    }
};

struct Ticker : ComponentOf<Ticker> {
    int ticks = 0;
    Routine Tick(double every) {
        for (;;) {
            ++ticks;
            co_await WaitSeconds{every};
            co_await WaitFrame{};
        }
    }
};

void buildBusyScene(World& w) {
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = w.createObject("obj");
        o->transform().setPosition({static_cast<float>(i % 40) * 3.0f, 0, 0});
        auto* m = o->addComponent<Mover>();
        m->phase = static_cast<float>(i) * 0.1f;
        m->speed = 0.5f + static_cast<float>(i % 7) * 0.25f;
        if (i < 100) {
            o->addComponent<BoxCollider>()->isTrigger = true;
            o->addComponent<Rigidbody>()->isKinematic = true;
        }
    }
    for (int i = 0; i < 100; ++i) {
        SceneObject* wall = w.createObject("wall");
        wall->transform().setPosition(
            {static_cast<float>(i % 40) * 3.0f, 0, static_cast<float>(i / 40) * 10.0f - 10});
        wall->addComponent<BoxCollider>();
    }
    SceneObject* tickers = w.createObject("tickers");
    auto* t = tickers->addComponent<Ticker>();
    for (int i = 0; i < 100; ++i) t->startRoutine(t->Tick(0.05 * (i % 10)));
}

void BM_EngineFrame(benchmark::State& state) {
    World world;
    world.log().setEcho(false);
    buildBusyScene(world);
    for (int i = 0; i < 600; ++i) world.frame(1 / 60.0f);  // warm-up: pools and lists grow

    bench::AllocationScope allocs;
    uint64_t frames = 0;
    for (auto _ : state) {
        world.frame(1 / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs.count()) / static_cast<double>(frames) : 0;
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["routines"] = static_cast<double>(world.routines().activeCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
