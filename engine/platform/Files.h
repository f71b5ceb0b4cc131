#pragma once
// Whole-file reads and folder making over stdio and POSIX calls: small enough for the web
// build, which leaves out the C++ streams and std::filesystem.

#include <cstdint>
#include <string>
#include <vector>

namespace weave {

/// Every byte of the file; false (and `out` empty) when it cannot be read.
bool readFile(const std::string& path, std::vector<uint8_t>& out);
/// Whether `path` names a regular file (a link is followed).
bool isRegularFile(const std::string& path);
/// Makes the folder and the ones above it that are missing; true when it exists afterwards.
bool makeDirectories(const std::string& path);
/// `dir` and `name` with one separator between them.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace weave
