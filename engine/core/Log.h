#pragma once
// Diagnostic log: info, warning and error lines to standard error, and to any sinks that
// tests or the simulator install to capture them.

#include <functional>
#include <string>
#include <vector>

namespace weave {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void info(const std::string& text) { write(LogLevel::Info, text); }
    void warning(const std::string& text) { write(LogLevel::Warning, text); }
    void error(const std::string& text) { write(LogLevel::Error, text); }
    void write(LogLevel level, const std::string& text);

    int addSink(Sink sink);
    void removeSink(int id);
    /// Whether lines also go to standard error (the default).
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
    bool echo_ = true;
};

}  // namespace weave
