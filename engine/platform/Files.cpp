/*
 * Joins paths as plain text, without normalising them, and checks files through stat.
 */
#include "engine/platform/Files.h"

#include <sys/stat.h>

namespace weave {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    std::string path;
    joinPathInto(path, dir, name);
    return path;
}

// The string out must not be name itself, since assign overwrites it before name is appended.
void joinPathInto(std::string& out, const std::string& dir, const std::string& name) {
    out.assign(dir);
    if (!dir.empty() && dir.back() != '/') out += '/';
    out += name;
}

}  // namespace weave
