#pragma once
// Path helpers over POSIX calls, for the code that the web build shares (it leaves out
// std::filesystem); reads, writes and folders are FileOps.h's.

#include <string>

namespace weave {

/// Whether `path` names a regular file (a link is followed).
bool isRegularFile(const std::string& path);
/// `dir` and `name` with one separator between them.
std::string joinPath(const std::string& dir, const std::string& name);
/// The same, written into `out` (its memory reused when it has room).
void joinPathInto(std::string& out, const std::string& dir, const std::string& name);

}  // namespace weave
