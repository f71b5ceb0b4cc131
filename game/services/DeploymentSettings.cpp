#include "game/services/DeploymentSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/PrefsJson.h"

DeploymentSettings DeploymentSettings::load(const std::string& path, weave::Log& log) {
    DeploymentSettings s;
    // A settings file is a few hundred bytes; anything far bigger is no settings file.
    constexpr size_t kMaxSettingsBytes = 1 << 20;
    std::string text;
    int err = 0;
    if (weave::readRegularFile(path, kMaxSettingsBytes, text, err) != weave::FileRead::Read) return s;
    // The store's own reader: the settings are one flat object of texts, and the web build
    // then carries no second JSON library.
    weave::PrefsValues doc;
    if (!weave::parsePrefsObject(text, kMaxSettingsBytes, doc)) {
        log.warning("settings file " + path + " is not a JSON object; using built-in settings");
        return s;
    }
    auto take = [&](const char* key, std::string& field) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        if (it->second.kind != weave::PrefsValue::Kind::Text) {
            log.warning(std::string("setting ") + key + " in " + path +
                        " is not text; kept the built-in value");
            return;
        }
        field = it->second.text;
    };
    take("storeUrl", s.storeUrl);
    take("twitterAddress", s.twitterAddress);
    take("facebookFeedAddress", s.facebookFeedAddress);
    take("facebookAppId", s.facebookAppId);
    take("pictureUrl", s.pictureUrl);
    take("admobAppId", s.admobAppId);
    take("admobBannerId", s.admobBannerId);
    take("admobInterstitialId", s.admobInterstitialId);
    take("admobRewardedId", s.admobRewardedId);
    return s;
}

const DeploymentSettings& DeploymentSettings::current() {
    static const DeploymentSettings s;
    return s;
}
