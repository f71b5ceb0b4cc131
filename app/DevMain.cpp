// weave-dev: the commands that measure, with the allocation counter linked in.
//   weave-dev sim [options]           the game without a window, as JSON lines
//   weave-dev bench [--frames N]      the autopilot over a fixed number of frames, measured
// `weave sim` and `weave bench` run this program (app/main.cpp).

#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? std::string() : args.front();
    std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (command == "sim") return runSim(rest);
    if (command == "bench") return runBench(rest);
    std::fprintf(stderr,
                 "usage: weave-dev sim [--seed N] [--fps F] [--seconds S] [--input FILE] [--autopilot]\n"
                 "                     [--data-dir DIR] [--ads fill|none] [--quiet]\n"
                 "       weave-dev bench [--frames N] [--repetitions N]\n"
                 "(weave play is the game in a window)\n");
    return command == "--help" || command == "-h" || command == "help" ? 0 : 2;
}
