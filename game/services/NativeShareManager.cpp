/*
 * Gathers a subject, text and files through chained calls, then Share copies them into one request
 * for the platform. Nothing reaches the platform's share call before that, and the gathered values
 * stay in place afterwards.
 */
#include "game/services/NativeShareManager.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace QuillonGames {

NativeShareManager& NativeShareManager::SetSubject(const std::optional<std::string>& value) {
    if (value) subject = *value;
    return *this;
}

NativeShareManager& NativeShareManager::SetText(const std::optional<std::string>& value) {
    if (value) text = *value;
    return *this;
}

NativeShareManager& NativeShareManager::AddFile(const std::string& filePath,
                                                const std::optional<std::string>& mime) {
    if (world_.platform().hasFile(filePath)) {
        files.push_back(filePath);
        // An empty entry is added when no type is given, so that each file and its type keep the
        // same index.
        mimes.push_back(mime.value_or(""));
    } else {
        world_.log().error("File does not exist at path or permission denied: " + filePath);
    }
    return *this;
}

void NativeShareManager::Share() {
    // A title or target package alone does not count as something to share.
    if (files.empty() && subject.empty() && text.empty()) {
        world_.log().warning("Share Error: attempting to share nothing!");
        return;
    }
    // The share bridge takes one attachment and no per-file media type; the game only ever
    // attaches its one screenshot.
    weave::ShareRequest request;
    request.title = title;
    request.subject = subject;
    request.text = text;
    request.filePath = files.empty() ? std::string() : files.front();
    request.targetPackage = targetPackage;
    world_.platform().share(request);
}

}  // namespace QuillonGames
