#pragma once
// Collects one share-sheet request (subject, text, files) and hands it to the platform's
// share bridge. Setters return the builder so that calls chain.

#include <optional>
#include <string>
#include <vector>

namespace weave {
class World;
}

namespace QuillonGames {

class NativeShareManager {
public:
    explicit NativeShareManager(weave::World& world) : world_(world) {}

    std::string subject;
    std::string text;
    std::string title;
    /// App to share to directly; empty lets the user choose.
    std::string targetPackage;
    std::string targetClass;
    std::vector<std::string> files;
    /// One media type per file, in the same order; empty when none was given.
    std::vector<std::string> mimes;

    /// None keeps the present subject; an empty text clears it.
    NativeShareManager& SetSubject(const std::optional<std::string>& subject);
    NativeShareManager& SetText(const std::optional<std::string>& text);
    /// Adds an existing file; a missing one is logged and left out.
    NativeShareManager& AddFile(const std::string& filePath,
                                const std::optional<std::string>& mime = std::nullopt);
    /// Opens the share sheet, unless there is nothing to share.
    void Share();

private:
    weave::World& world_;
};

}  // namespace QuillonGames
