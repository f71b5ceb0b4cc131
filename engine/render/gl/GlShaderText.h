#pragma once
// Shader sources as the GPU needs them: `//` comments, indentation and blank lines are taken
// out while the program compiles, so the sources stay commented here and the program (the
// wasm a phone downloads) carries none of it. Line breaks stay: the preprocessor needs them.

#include <cstddef>

namespace weave::glsl {

template <std::size_t N>
struct ShaderSource {
    char text[N]{};
    constexpr ShaderSource(const char (&source)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
    }
};

/// Two literals as one source: a head (the version line and defines) and a shared body.
template <std::size_t A, std::size_t B>
constexpr ShaderSource<A + B - 1> joined(const char (&head)[A], const char (&body)[B]) {
    char text[A + B - 1]{};
    for (std::size_t i = 0; i + 1 < A; ++i) text[i] = head[i];
    for (std::size_t i = 0; i < B; ++i) text[A - 1 + i] = body[i];
    return ShaderSource<A + B - 1>(text);
}

/// Writes the stripped text to `out` (when given) and returns its length without the final NUL.
constexpr std::size_t stripShader(const char* source, char* out) {
    std::size_t n = 0;
    bool lineStart = true;
    for (std::size_t i = 0; source[i] != '\0'; ++i) {
        char c = source[i];
        if (c == '/' && source[i + 1] == '/') {
            while (source[i + 1] != '\0' && source[i + 1] != '\n') ++i;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t' || c == '\n')) continue;
        // Trailing spaces before a line break (left by a comment) go too.
        if (c == '\n')
            while (n > 0 && out && (out[n - 1] == ' ' || out[n - 1] == '\t')) --n;
        if (out) out[n] = c;
        ++n;
        lineStart = c == '\n';
    }
    return n;
}

constexpr std::size_t strippedLength(const char* source) {
    // Counting needs somewhere to look back at trailing spaces: a worst-case copy.
    std::size_t length = 0;
    while (source[length] != '\0') ++length;
    char* scratch = new char[length + 1]{};
    std::size_t n = stripShader(source, scratch);
    delete[] scratch;
    return n;
}

template <ShaderSource S>
struct Stripped {
    struct Text {
        char text[strippedLength(S.text) + 1]{};
    };
    static constexpr Text make() {
        Text t;
        stripShader(S.text, t.text);
        return t;
    }
    static constexpr Text value = make();
};

/// The stripped form of a source literal, for the whole program's life.
template <ShaderSource S>
inline constexpr const char* stripped = Stripped<S>::value.text;

}  // namespace weave::glsl
