// `weave sim` and `weave bench`.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/DataFolderClaim.h"
#include "app/InputScript.h"
#include "app/JsonLine.h"
#include "app/SimOptions.h"
#include "app/Simulator.h"

// Exit status 2 stands for a bad option or script, 1 for a data folder that another game holds,
// and 0 for a run played to its end. Options and script are checked before the folder is claimed,
// so a mistyped command never touches the lock.
int runSim(const std::vector<std::string>& args) {
    SimOptions options;
    std::string error;
    if (!parseSimOptions(args, options, error)) {
        std::fprintf(stderr, "weave sim: %s\n", error.c_str());
        return 2;
    }
    std::vector<InputCommand> script;
    if (!options.inputFile.empty() && !loadInputScript(options.inputFile, script, error)) {
        std::fprintf(stderr, "weave sim: %s\n", error.c_str());
        return 2;
    }
    // A folder a running game holds is not played on: the last writer would win.
    weave::DataFolderLock folderLock;
    // folderLock is declared before sim and so destroyed after it, which keeps the lock object
    // alive as long as the simulator exists.
    if (!options.dataDir.empty() && !takeDataFolder(folderLock, options.dataDir, "weave sim")) return 1;
    // Must come before the first output on std::cout. From here on C stdio and std::cout buffer
    // apart, so printing to stdout through both would mix up the order of the lines.
    std::ios::sync_with_stdio(false);
    Simulator sim(options, std::move(script), std::cout);
    sim.run();
    std::cout.flush();
    return 0;
}

int runBench(const std::vector<std::string>& args) {
    uint64_t frames = 3600;
    int repetitions = 5;
    for (size_t i = 0; i < args.size(); ++i) {
        // Moves i onto the value only on success. On failure i still points at the option, so the
        // message below names it: "--frames 0" reports --frames.
        auto number = [&](uint64_t lo, uint64_t hi, uint64_t& out) {
            if (i + 1 >= args.size()) return false;
            char* end = nullptr;
            unsigned long long v = std::strtoull(args[i + 1].c_str(), &end, 10);
            // A trailing letter as in "10x" leaves *end set; an empty word parses as 0, below lo;
            // "-1" wraps to a huge value, above hi.
            if (!end || *end || v < lo || v > hi) return false;
            out = v;
            ++i;
            return true;
        };
        uint64_t reps = 0;
        if (args[i] == "--frames" && number(1, 10000000, frames)) continue;
        if (args[i] == "--repetitions" && number(1, 100, reps)) {
            repetitions = static_cast<int>(reps);
            continue;
        }
        std::fprintf(stderr, "weave bench: bad option %s (takes --frames N, --repetitions N)\n",
                     args[i].c_str());
        return 2;
    }

    std::vector<double> nsPerFrame;
    nsPerFrame.reserve(static_cast<size_t>(repetitions));
    double allocs = 0, allocsBetweenLoads = 0, allocsWithoutStoreWrites = 0;
    for (int r = 0; r < repetitions; ++r) {
        SimOptions options;
        options.autopilot = true;
        options.quiet = true;
        Simulator sim(options, {}, std::cout);
        // At the default 60 fps allocations are counted from frame 60, so their averages take in
        // the later part of this warm-up, while the timing takes in none of it.
        sim.runFrames(120);  // warm-up: scenes built, pools grown
        auto start = std::chrono::steady_clock::now();
        sim.runFrames(frames);
        auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        // Read before anything else here allocates: the counts run to this moment.
        allocs = std::max(allocs, sim.allocationsPerFrame());
        allocsBetweenLoads = std::max(allocsBetweenLoads, sim.allocationsPerFrameBetweenLoads());
        allocsWithoutStoreWrites =
            std::max(allocsWithoutStoreWrites, sim.allocationsPerFrameWithoutStoreWrites());
        nsPerFrame.push_back(ns / static_cast<double>(frames));
    }
    // Sorted for the median: of 5 repetitions index 2 is the middle one, and of 4 it is the upper
    // of the two middle ones. Allocations report the worst repetition instead.
    std::sort(nsPerFrame.begin(), nsPerFrame.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    JsonLine l;
    l.field("frames", frames)
        .field("repetitions", repetitions)
        .number("ns_per_frame", nsPerFrame[nsPerFrame.size() / 2])
        .field("peak_rss_kb", static_cast<int64_t>(usage.ru_maxrss))
        .number("allocs_per_frame", allocs)
        .number("allocs_per_frame_between_loads", allocsBetweenLoads)
        .number("allocs_per_frame_without_store_writes", allocsWithoutStoreWrites);
    std::cout << l.str() << '\n';
    return 0;
}
