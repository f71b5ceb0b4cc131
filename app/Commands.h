#pragma once
// The weave executable's commands; each takes the arguments after its name and returns the
// process's exit status.

#include <string>
#include <vector>

int runSim(const std::vector<std::string>& args);
int runBench(const std::vector<std::string>& args);
int runPlay(const std::vector<std::string>& args);
