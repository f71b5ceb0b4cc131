// `weave play` in a build without the window backend.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.h"

int runPlay(const std::vector<std::string>&) {
    std::fprintf(stderr,
                 "weave: this build has no window backend (configure with WEAVE_DESKTOP=ON and the GLFW, "
                 "OpenGL ES and OpenAL packages); `weave sim` plays without a window\n");
    return 1;
}
