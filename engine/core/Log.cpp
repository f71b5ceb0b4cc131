/*
 * Sends each log line to standard error while echo is on, then to the sinks in the order they were
 * added.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace weave {

void Log::write(LogLevel level, const std::string& text) {
    if (echo_) {
        const char* prefix = level == LogLevel::Info      ? "info"
                             : level == LogLevel::Warning ? "warning"
                                                          : "error";
        // fputs, not fprintf: the web build then links no printf at all.
        std::fputs(prefix, stderr);
        std::fputs(": ", stderr);
        std::fputs(text.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    // A sink must not add or remove sinks from inside its call, since that can invalidate this
    // loop's iterators.
    for (auto& [id, sink] : sinks_) sink(level, text);
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    // Ids are not reused after a removal.
    return nextId_++;
}

void Log::removeSink(int id) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it)
        if (it->first == id) {
            sinks_.erase(it);
            return;
        }
}

}  // namespace weave
