#pragma once
// Command line of `weave play`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace weave {
class DataFolderLock;
}

struct PlayOptions {
    /// Empty: the player's own data folder (see DesktopPlatform::resolveDataDirectory).
    std::string dataDir;
    /// An input script to play, with the window's screenshot and quit commands.
    std::string scriptFile;
    /// The window's size in screen units; portrait like a phone.
    int width = 540;
    int height = 960;
    /// A phone's notch and home indicator to keep the interface clear of, window units.
    weave::SafeAreaInsets safeArea{};
    /// When above 0: measure this many frames with vsync off, print one JSON line, quit.
    uint64_t benchFrames = 0;
};

/// Parses `args` (the words after "play"). On a bad word returns false with a message that
/// names it.
bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error);
