#pragma once
// The value that follows an option word on a command line.

#include <string>
#include <vector>

/// Takes the word after `args[i]` into `out` and moves `i` onto it; without one, false and
/// a message naming the option.
inline bool takeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& out,
                            std::string& error) {
    if (i + 1 >= args.size()) {
        error = "option " + args[i] + " needs a value";
        return false;
    }
    out = args[++i];
    return true;
}
