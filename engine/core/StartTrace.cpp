/*
 * Timestamps start marks and prints them as JSON lines, behind a flag cached on first use.
 */
#include "engine/core/StartTrace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace weave::starttrace {

bool enabled() {
    // Static initialisation runs once even if two threads arrive together; only the exact value
    // "1" enables marks.
    static const bool on = [] {
        const char* v = std::getenv("WEAVE_START_TRACE");
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}

void mark(const char* what) {
    if (!enabled()) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("{\"start_mark\":\"%s\",\"unix_ns\":%lld}\n", what,
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // Piped stdout is usually block-buffered; without this a reader would get marks late.
    std::fflush(stdout);
}

}  // namespace weave::starttrace
