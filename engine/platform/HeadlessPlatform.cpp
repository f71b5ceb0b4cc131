#include "engine/platform/HeadlessPlatform.h"

#include <ftw.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/FileOps.h"
#include "engine/platform/PngWriter.h"

namespace weave {

namespace {

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? tmp : "/tmp";
}

/// Characters beyond the data folder's path kept for a screenshot's file name.
constexpr size_t kNameRoom = 256;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::string dataDir) : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) {
        std::string tmpl = temporaryFolder() + "/weave-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (char* made = mkdtemp(buf.data())) {
            dataDir_ = made;
            ownsDir_ = true;
        } else {
            dataDir_ = tmpl;
        }
    }
    // A game over's screenshot takes its memory now: the pixels, the encoder's room and
    // the path (the data folder's, with room for a file name).
    pixels_.reserve(static_cast<size_t>(screenshotWidth) * screenshotHeight * 4);
    reservePngMemory(screenshotWidth, screenshotHeight);
    lastScreenshot.reserve(dataDir_.size() + kNameRoom);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Depth first and without following links: only the folder's own entries go.
    if (ownsDir_) ::nftw(dataDir_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string HeadlessPlatform::persistentDataPath() {
    int err = 0;
    makeFolders(dataDir_, err);  // a folder that cannot be made shows when the store writes
    return dataDir_;
}

void HeadlessPlatform::captureScreenshot(const std::string& path) {
    // No frame buffer here: write a plain image of the configured size, so that readers of
    // the file see a real PNG.
    pixels_.resize(static_cast<size_t>(screenshotWidth) * screenshotHeight * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = 40;
        pixels_[i + 1] = 44;
        pixels_[i + 2] = 52;
        pixels_[i + 3] = 255;
    }
    writePng(path, screenshotWidth, screenshotHeight, pixels_.data());
    ++screenshotCount;
    lastScreenshot = path;
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    openedUrls.push_back(url);
    return true;
}

}  // namespace weave
