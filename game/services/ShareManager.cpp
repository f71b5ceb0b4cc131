#include "game/services/ShareManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/services/NativeShareManager.h"

namespace QuillonGames {

namespace {

/// Characters kept for the screenshot's file name beyond the data folder's path.
constexpr size_t kNameRoom = 64;

bool isReservedInQuery(unsigned char c) {
    constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return reserved.find(static_cast<char>(c)) != std::string_view::npos;
}

/// The value as given, except for bytes no web address may hold (spaces, controls,
/// non-ASCII), which become "%" and two hex digits.
std::string keepAddressable(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (c > 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

void ShareManager::CreateScreenshot() {
    // The folder was asked for at load and the path is rebuilt in its own memory: a game
    // over takes nothing from the heap.
    weave::joinPathInto(screenshotPath_, dataPath_, screenshotName);
    world().platform().captureScreenshot(screenshotPath_);
}

void ShareManager::NativeShare() {
    NativeShareManager(world())
        .AddFile(ScreenshotPath())
        .SetSubject(shareSubject)
        .SetText(shareText + " " + AppUrl())
        .Share();
}

void ShareManager::TwitterShare() { world().platform().openUrl(twitterShareAddress()); }

void ShareManager::FacebookShare() { world().platform().openUrl(facebookShareAddress()); }

std::string ShareManager::twitterShareAddress() const {
    return titterAddress + "?text=" + escapeForTweet(textToDisplay) +
           "&lang=" + escapeForTweet(tweetLanguage);
}

std::string ShareManager::facebookShareAddress() const {
    // The values go in as they are; only what would make the address no address at all
    // (the spaces of the default caption and description) is escaped, or it never opens.
    std::string address =
        DeploymentSettings::current().facebookFeedAddress + "?app_id=" + keepAddressable(fbAppID);
    address += "&link=" + keepAddressable(appUrl);
    if (!pictureUrl.empty()) address += "&picture=" + keepAddressable(pictureUrl);
    address += "&caption=" + keepAddressable(caption);
    address += "&description=" + keepAddressable(description);
    return address;
}

std::string ShareManager::escapeForTweet(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (c < 0x20 || c > 0x7E || isReservedInQuery(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

void ShareManager::Awake() {
    appUrl_ = appUrl;
    dataPath_ = world().platform().persistentDataPath();
    screenshotPath_.reserve(dataPath_.size() + 1 + std::max<size_t>(screenshotName.size(), kNameRoom));
    weave::Instance<ShareManager>::claimOrDestroySelf(this);
}

void ShareManager::OnDestroy() { weave::Instance<ShareManager>::release(this); }

}  // namespace QuillonGames
