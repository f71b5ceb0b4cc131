#include "engine/backends/web/WebPrefsStorage.h"

#include <cstdlib>

#include "engine/backends/web/WebBridge.h"

namespace weave {

WebPrefsStorage::WebPrefsStorage(std::string key) : key_(std::move(key)) {}

bool WebPrefsStorage::read(std::string& out) {
    char* text = weave_storage_read(key_.c_str());
    if (!text) return false;
    out = text;
    std::free(text);
    return true;
}

bool WebPrefsStorage::write(const std::string& text, bool) {
    return weave_storage_write(key_.c_str(), text.c_str());
}

std::string WebPrefsStorage::quarantine() {
    std::string aside = key_ + ".corrupt";
    weave_storage_move(key_.c_str(), aside.c_str());
    return "local storage key " + aside;
}

}  // namespace weave
