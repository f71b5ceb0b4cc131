#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/platform/ScreenshotQueue.h"

using namespace weave;

namespace {
int g_writes = 0;
char g_lastPath[128];

bool recordWrite(const std::string& path, int, int, const uint8_t*) {
    ++g_writes;
    std::strncpy(g_lastPath, path.c_str(), sizeof g_lastPath - 1);
    return true;
}
}  // namespace

// Each frame writes what was asked for since the last one, and a later screenshot (a game
// over's) reuses the memory of the paths queued before it.
TEST(ScreenshotQueueTest, EachFrameWritesOnlyWhatWasAskedForSinceTheLastInTheMemoryItKept) {
    g_writes = 0;
    ScreenshotQueue queue(recordWrite);
    auto read = [](std::vector<uint8_t>& rgba, int& w, int& h) {
        rgba.assign(4, 9);
        w = h = 1;
        return true;
    };
    auto warn = [](const std::string&) {};
    queue.request("/data/first-screenshot-with-a-long-name.png");
    queue.request("/data/second.png");
    queue.writeFrom(read, warn);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(g_writes, 2);
    queue.writeFrom(read, warn);  // nothing asked for: nothing written again
    EXPECT_EQ(g_writes, 2);

    const std::string third = "/data/a-third-screenshot-name.png";
    bench::AllocationScope allocations;
    queue.request(third);
    queue.writeFrom(read, warn);
    const uint64_t n = allocations.count();
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(g_writes, 3);
    EXPECT_STREQ(g_lastPath, "/data/a-third-screenshot-name.png");
}
