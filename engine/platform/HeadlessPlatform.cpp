#include "engine/platform/HeadlessPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/PngWriter.h"

namespace weave {

namespace fs = std::filesystem;

HeadlessPlatform::HeadlessPlatform(std::string dataDir) : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "weave-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (char* made = mkdtemp(buf.data())) {
            dataDir_ = made;
            ownsDir_ = true;
        } else {
            dataDir_ = tmpl;
        }
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    if (ownsDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

std::string HeadlessPlatform::persistentDataPath() {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    return dataDir_;
}

void HeadlessPlatform::captureScreenshot(const std::string& path) {
    // No frame buffer here: write a plain image of the configured size, so that readers of
    // the file see a real PNG.
    std::vector<uint8_t> rgba(static_cast<size_t>(screenshotWidth) * screenshotHeight * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 40;
        rgba[i + 1] = 44;
        rgba[i + 2] = 52;
        rgba[i + 3] = 255;
    }
    writePng(path, screenshotWidth, screenshotHeight, rgba.data());
    screenshots.push_back(path);
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    openedUrls.push_back(url);
    return true;
}

}  // namespace weave
