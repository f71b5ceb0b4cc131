// weave: the game's one executable.
//   weave play [options]          the game in a window
//   weave sim [options]           the game without a window, as JSON lines
//   weave bench [--frames N]      the autopilot over a fixed number of frames, measured

#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace {
void usage(FILE* to) {
    std::fprintf(to,
                 "usage: weave play [--data-dir DIR] [--size WxH] [--script FILE] [--replay FILE] "
                 "[--safe-area L,T,R,B] "
                 "[--bench-frames N]\n"
                 "       weave sim [--seed N] [--fps F] [--seconds S] [--input FILE] [--autopilot]\n"
                 "                 [--data-dir DIR] [--ads fill|none] [--quiet] [--record FILE]\n"
                 "       weave sim --replay FILE [--data-dir DIR] [--quiet]\n"
                 "       weave bench [--frames N] [--repetitions N]\n");
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return runPlay(args);
    std::string command = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "play") return runPlay(rest);
    if (command == "sim") return runSim(rest);
    if (command == "bench") return runBench(rest);
    if (command == "--help" || command == "-h" || command == "help") {
        usage(stdout);
        return 0;
    }
    // `weave --data-dir X` plays too.
    if (command.rfind("--", 0) == 0) return runPlay(args);
    std::fprintf(stderr, "weave: unknown command '%s'\n", command.c_str());
    usage(stderr);
    return 2;
}
