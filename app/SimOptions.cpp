/*
 * Turns the words after the command into a SimOptions, checking each value's form and range before
 * it is stored in a numeric field. The loop walks the words once, and takeOptionValue moves the
 * index past a value, so that value is never read as an option. The first bad word ends the parse
 * with a message, and the one rule that spans several options is checked after the loop.
 */
#include "app/SimOptions.h"

#include <cmath>
#include <cstdlib>

#include "app/OptionValue.h"

namespace {

// The whole word must be a finite number: "12x", "inf" and "1e999" fail, while "1e3" passes as
// 1000.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

// Writes into out as it goes, so after a failure the earlier options are already set. A repeated
// option keeps its last value.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) { return takeOptionValue(args, i, v, error); };
        std::string v;
        double n = 0;
        if (a == "--seed") {
            if (!value(v)) return false;
            // The range is checked before the cast because converting an out-of-range double to
            // uint32_t is undefined. A double holds every 32-bit whole number exactly.
            if (!parseNumber(v, n) || n < 0 || n > 4294967295.0 || n != std::floor(n)) {
                error = "option --seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            out.seed = static_cast<uint32_t>(n);
        } else if (a == "--fps") {
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n < 1 || n > 1000) {
                error = "option --fps takes a number from 1 to 1000, not '" + v + "'";
                return false;
            }
            out.fps = static_cast<float>(n);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n < 0 || n > 24 * 3600) {
                error = "option --seconds takes a number from 0 to 86400, not '" + v + "'";
                return false;
            }
            out.seconds = n;
        } else if (a == "--input") {
            if (!value(out.inputFile)) return false;
            // An empty name would read as no script at all in runSim, so it is refused here.
            if (out.inputFile.empty()) {
                error = "option --input needs a file, not an empty word";
                return false;
            }
        } else if (a == "--autopilot") {
            out.autopilot = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v != "fill" && v != "none") {
                error = "option --ads takes fill or none, not '" + v + "'";
                return false;
            }
            out.adsFill = v == "fill";
        } else if (a == "--quiet") {
            out.quiet = true;
        } else if (a == "--record" || a == "--replay") {
            std::string& file = a == "--record" ? out.recordFile : out.replayFile;
            if (!value(file)) return false;
            if (file.empty()) {
                error = "option " + a + " needs a file, not an empty word";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Checked after the loop so that the order of the options does not matter.
    if (!out.replayFile.empty() && (out.autopilot || !out.inputFile.empty())) {
        error = "option --replay plays a recorded run: it takes no --input or --autopilot";
        return false;
    }
    return true;
}
