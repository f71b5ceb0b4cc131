// weave: the game's one program for players.
//   weave play [options]          the game in a window
//   weave sim [options]           the game without a window, as JSON lines
//   weave bench [--frames N]      the autopilot over a fixed number of frames, measured
//
// sim and bench report heap allocations per frame, which takes a replaced global operator
// new. A player's program should not carry that, so they live in weave-dev, built beside
// this program, and `weave sim` and `weave bench` hand over to it (as git hands `git foo` to
// git-foo): same arguments, same output, same exit status.

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/core/StartTrace.h"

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

/// weave-dev in this program's own folder; empty when this program cannot find itself.
std::string devProgramPath() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string path(self, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1) + "weave-dev";
}

/// Runs `weave-dev COMMAND ARGS...` in this process; returns only when it cannot.
int handOverToDev(int argc, char** argv) {
    const std::string dev = devProgramPath();
    if (!dev.empty()) {
        std::vector<char*> args(argv, argv + argc);
        args[0] = const_cast<char*>(dev.c_str());
        args.push_back(nullptr);
        execv(dev.c_str(), args.data());
    }
    std::fprintf(stderr,
                 "weave: `weave %s` runs in weave-dev, which should be beside this program (%s): %s\n",
                 argv[1], dev.empty() ? "its folder is unknown" : dev.c_str(),
                 dev.empty() ? "not found" : std::strerror(errno));
    return 127;
}
}  // namespace

int main(int argc, char** argv) {
    weave::starttrace::mark("main");
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return runPlay(args);
    std::string command = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "play") return runPlay(rest);
    if (command == "sim" || command == "bench") return handOverToDev(argc, argv);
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
