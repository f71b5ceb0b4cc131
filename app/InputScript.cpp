/*
 * Turns script text into a list of timed commands, refusing the script at its first bad line.
 * loadInputScript reads the file under a size cap and hands the text to parseInputScript, which
 * cuts it into lines, strips comments, splits the words and checks each command against what the
 * runner allows. Failure is a false result plus a message, to which the loader adds the path.
 * Commands parsed before the bad line stay in the output vector, so a caller must check the result
 * before using them.
 */
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/FileOps.h"

namespace {

/// The longest line taken; anything longer is no command a person wrote.
constexpr size_t kMaxLineBytes = 1024;
/// The largest script read (over an hour of dense input).
constexpr size_t kMaxScriptBytes = 16 << 20;

/// The blank-separated words of a line.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    for (;;) {
        // Carriage returns count as blanks, so a script with CRLF line ends parses like one with
        // plain newlines.
        at = line.find_first_not_of(" \t\r\v\f", at);
        if (at == std::string::npos) return words;
        size_t end = line.find_first_of(" \t\r\v\f", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return words;
        at = end;
    }
}

// Accepts a word only if strtod uses all of it: "1.5" passes, "1.5s" stops at the s and fails.
// strtod also reads "inf" and "nan" and overflows to infinity, which isfinite turns away. `out`
// may be written even when the result is false.
bool number(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

/// The line after its first `count` words, without the blanks around it.
std::string restAfterWords(const std::string& line, int count) {
    const char* blanks = " \t\r";
    std::string::size_type at = 0;
    // Each turn skips blanks, then one word. With count 2, "3 screenshot my shot.png" leaves `at`
    // behind "screenshot", and the result is "my shot.png" with its inner space kept. If the words
    // run out, `at` stays npos and the result is empty.
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(blanks, at);
        at = line.find_first_of(blanks, at);
    }
    at = line.find_first_not_of(blanks, at);
    if (at == std::string::npos) return {};
    return line.substr(at, line.find_last_not_of(blanks) + 1 - at);
}

}  // namespace

bool parseInputScript(const std::string& text, std::vector<InputCommand>& out, std::string& error,
                      ScriptRunner runner) {
    int lineNo = 0;
    double lastTime = 0;
    for (size_t start = 0; start < text.size();) {
        size_t newline = text.find('\n', start);
        size_t end = newline == std::string::npos ? text.size() : newline;
        // Blank and comment lines are counted too, so the number in a message matches the one an
        // editor shows.
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // Measured before the line is copied and before its comment is cut, so an overlong comment
        // is refused as well.
        if (end - start > kMaxLineBytes)
            return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A NUL would end a word early and run what follows it as something else.
        if (line.find('\0') != std::string::npos) return fail("holds a NUL byte");
        // A '#' starts a comment wherever it stands, so neither a button name nor a screenshot
        // path can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = splitWords(line);
        if (w.empty()) continue;

        InputCommand c;
        c.line = lineNo;
        if (!number(w[0], c.time) || c.time < 0) return fail("'" + w[0] + "' is not a time in seconds");
        // Equal times are allowed and keep their file order, which lets a press and a release
        // share one moment. Simulator::applyScript walks the list once from front to back and
        // relies on this order.
        if (c.time < lastTime) return fail("time " + w[0] + " is earlier than the line before");
        if (w.size() < 2) return fail("a command must follow the time");
        const std::string& cmd = w[1];
        if (cmd == "down" || cmd == "move") {
            double x = 0, y = 0;
            // The word count is tested first; it guards the reads of w[2] and w[3].
            if (w.size() != 4 || !number(w[2], x) || !number(w[3], y))
                return fail(cmd + " takes two numbers, X and Y");
            if (x < 0 || x > 1 || y < 0 || y > 1) return fail("X and Y are viewport coordinates from 0 to 1");
            c.kind = cmd == "down" ? InputCommand::Kind::Down : InputCommand::Kind::Move;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (cmd == "up") {
            if (w.size() != 2) return fail("up takes nothing after it");
            c.kind = InputCommand::Kind::Up;
        } else if (cmd == "click") {
            if (w.size() != 3) return fail("click takes one button name");
            c.kind = InputCommand::Kind::Click;
            c.name = w[2];
        } else if (cmd == "screenshot" || cmd == "quit") {
            if (runner != ScriptRunner::Window)
                return fail(cmd + " works only in the window (weave play --script), not in weave sim");
            if (cmd == "quit") {
                if (w.size() != 2) return fail("quit takes nothing after it");
                c.kind = InputCommand::Kind::Quit;
            } else {
                if (w.size() < 3) return fail("screenshot takes the path of the PNG to write");
                // The path is the rest of the line, so that it may hold spaces.
                c.kind = InputCommand::Kind::Screenshot;
                c.name = restAfterWords(line, 2);
            }
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        lastTime = c.time;
        out.push_back(std::move(c));
    }
    return true;
}

bool loadInputScript(const std::string& path, std::vector<InputCommand>& out, std::string& error,
                     ScriptRunner runner) {
    std::string text;
    int err = 0;
    switch (weave::readRegularFile(path, kMaxScriptBytes, text, err)) {
        case weave::FileRead::Read: break;
        case weave::FileRead::Absent:
        case weave::FileRead::Failed:
            error = "cannot read input file " + path + " (" + std::strerror(err) + ")";
            return false;
        case weave::FileRead::NotRegular:
            error = "input file " + path + " is not a regular file";
            return false;
        case weave::FileRead::TooLarge:
            error = "input file " + path + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
            return false;
    }
    std::string inner;
    if (!parseInputScript(text, out, inner, runner)) {
        error = path + ": " + inner;
        return false;
    }
    return true;
}
