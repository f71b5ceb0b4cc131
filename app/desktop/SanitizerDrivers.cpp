// Sanitizer builds only: the GL driver's libraries stay loaded until the process ends.
//
// GLFW and Mesa load the driver with dlopen and unload it on the way out, and LeakSanitizer,
// which reports at exit, then finds the driver's own allocations in code that is no longer
// mapped: nothing names them, so nothing can suppress them, and every sanitizer run of
// `weave play` fails. Loaded here first with RTLD_NODELETE, the later dlclose calls keep them
// mapped, and tests/lsan.supp suppresses those libraries by name (and nothing else).

#include "app/desktop/SanitizerDrivers.h"

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>

#include <string>

void keepGlDriverLoaded() {
    for (const char* lib : {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libEGL.so.1",
                            "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0", "libGLdispatch.so.0"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/",
                            "/usr/lib64/dri/", "/usr/lib/dri/"})
        if (dlopen((std::string(dir) + "swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE)) break;
}

#else

void keepGlDriverLoaded() {}

#endif
