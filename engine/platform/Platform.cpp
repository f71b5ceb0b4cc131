#include "engine/platform/Platform.h"

#include "engine/core/WorldServices.h"
#include "engine/platform/Files.h"

namespace weave {

bool Platform::hasFile(const std::string& path) { return isRegularFile(path); }

bool Platform::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    size_t hostStart;
    if (startsWith("https://"))
        hostStart = 8;
    else if (startsWith("http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    for (unsigned char ch : url)
        if (ch < 0x21 || ch == 0x7f) return false;  // spaces and control characters
    return true;
}

int32_t platformTickCount(Platform& platform) { return platform.tickCount(); }
int platformScreenWidth(Platform& platform) { return platform.screenWidth(); }
int platformScreenHeight(Platform& platform) { return platform.screenHeight(); }

}  // namespace weave
