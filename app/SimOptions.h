#pragma once
// Command line of `weave sim` and `weave bench`.

#include <cstdint>
#include <string>
#include <vector>

struct SimOptions {
    uint32_t seed = 1;
    float fps = 60;
    /// Seconds of game time to play.
    double seconds = 60;
    std::string inputFile;
    bool autopilot = false;
    /// Empty: a new empty temporary folder, so a sim never touches the player's own data.
    std::string dataDir;
    bool adsFill = true;
    bool quiet = false;
    /// Where to write the run's recording when the sim ends; empty: nowhere.
    std::string recordFile;
    /// A recording to play instead of a seed and a script.
    std::string replayFile;
};

/// Parses `args` (the words after "sim"). On a bad word returns false with a message that
/// names it.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error);
