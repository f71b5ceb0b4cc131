/*
 * Feeds small JSON texts to DeploymentSettings::load and checks which store address comes out and
 * how many warnings are logged. Each case is written to its own temporary file, loaded and
 * compared. A text value replaces the built-in address without a warning, while a number, a
 * top-level array or cut-off JSON keeps it and costs one warning.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/DeploymentSettings.h"

namespace {

struct Case {
    const char* name;
    const char* file;
    const char* storeUrl;  ///< what the store address must read afterwards
    int warnings;
};

class DeploymentSettingsLoad : public ::testing::TestWithParam<Case> {};

TEST_P(DeploymentSettingsLoad, OverridesOnlyWithTextAndSaysWhyItKeptTheBuiltInValue) {
    const Case& c = GetParam();
    // mkstemp writes the chosen name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/weave-settings-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = c.file;
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);

    weave::Log log;
    log.setEcho(false);
    std::vector<std::string> warnings;
    log.addSink([&](weave::LogLevel level, const std::string& line) {
        if (level == weave::LogLevel::Warning) warnings.push_back(line);
    });
    const DeploymentSettings s = DeploymentSettings::load(path, log);
    // Deleted before the checks, so a failing one leaves no file behind.
    std::remove(path);

    EXPECT_EQ(s.storeUrl, c.storeUrl);
    EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
    EXPECT_EQ(s.admobAppId, DeploymentSettings{}.admobAppId) << "keys the file does not name keep theirs";
}

// The cases below keep c_str() pointers into this string, so it has to outlive them unchanged.
const std::string kBuiltIn = DeploymentSettings{}.storeUrl;

INSTANTIATE_TEST_SUITE_P(
    Files, DeploymentSettingsLoad,
    ::testing::Values(Case{"Text", R"({"storeUrl": "https://example.org/app?id=\u0077"})",
                           "https://example.org/app?id=w", 0},
                      Case{"NumberKept", R"({"storeUrl": 5})", kBuiltIn.c_str(), 1},
                      Case{"NotAnObject", R"(["storeUrl"])", kBuiltIn.c_str(), 1},
                      Case{"Broken", R"({"storeUrl": "https://x)", kBuiltIn.c_str(), 1},
                      Case{"UnknownKeysIgnored", R"({"later": [1, 2], "storeUrl": "https://a.b/"})",
                           "https://a.b/", 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
