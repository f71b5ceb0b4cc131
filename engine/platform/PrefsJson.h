#pragma once
// The preference store's file format: one JSON object of keys and values.
//
// Reading keeps every value's own bytes, so that whatever the game does not use (a key of a
// later version, a list, a float) is written back exactly as it was found. Keys keep theirs
// too: an escaped or unpaired-surrogate name is written as it was read, and a key that comes
// more than once keeps its earlier members, written back before the last one, which is the
// one the game reads. Integers in the 32-bit range and texts are also decoded for the game;
// everything else stays raw.
//
// Keys, texts and the map's nodes live in ObjectStorage, so that a key stored for the first
// time or a text that grows during play takes memory reserved at load, not the heap.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ObjectStorage.h"

namespace weave {

using PrefsText = std::basic_string<char, std::char_traits<char>, StorageAllocator<char>>;

struct PrefsValue {
    enum class Kind { Int, Text, Other };
    Kind kind = Kind::Other;
    /// Kind::Int: the number, always within the 32-bit range.
    int64_t number = 0;
    /// Kind::Text: the decoded text.
    PrefsText text;
    /// The value's JSON as it was read; empty once the game has set it (then it is written
    /// from `number` or `text`).
    PrefsText raw;
    /// The key's JSON as it was read; empty for a key the game stored first (then it is
    /// written from the key itself).
    PrefsText rawKey;
    /// The earlier members under the same key, as read, each followed by a comma.
    PrefsText earlier;
    /// Whether a reader that could not use this value has been told so.
    mutable bool reported = false;
};

/// Looked up by any text (std::less<>), so that a key given as a literal is never copied.
using PrefsValues =
    std::map<PrefsText, PrefsValue, std::less<>, StorageAllocator<std::pair<const PrefsText, PrefsValue>>>;

/// Reads a JSON object into `out`. False when `text` is not exactly one JSON object. A text
/// value decoded to more than `maxTextBytes` is kept as Kind::Other.
bool parsePrefsObject(const std::string& text, size_t maxTextBytes, PrefsValues& out);

/// Appends `v` as a JSON string; quotes, backslashes and control characters escaped.
void appendJsonString(std::string& out, std::string_view v);

/// Appends the store as one JSON object, each value in its raw form when it has one.
void appendPrefsObject(std::string& out, const PrefsValues& values);

}  // namespace weave
