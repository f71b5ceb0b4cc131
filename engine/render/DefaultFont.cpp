#include "engine/render/DefaultFont.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/FontAtlas.h"

namespace weave {

std::vector<uint8_t>& DefaultFont::provided() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

void DefaultFont::provide(std::vector<uint8_t> atlasBytes) { provided() = std::move(atlasBytes); }

std::string DefaultFont::fontPath() {
    const char* overridden = std::getenv("WEAVE_FONT");
    return overridden && *overridden ? overridden : kSystemPath;
}

bool DefaultFont::load(FontAtlas& out, std::string& error) {
    if (!provided().empty()) {
        if (FontAtlas::deserialize(provided(), out, error)) return true;
        error = "provided font atlas: " + error;
        return false;
    }
    std::string path = fontPath();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the font " + path + " (install fonts-dejavu-core)";
        return false;
    }
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!FontAtlas::fromTtf(ttf, kBakePixelHeight, FontAtlas::defaultGlyphs(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace weave
