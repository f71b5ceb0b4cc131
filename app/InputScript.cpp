#include "app/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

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
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        InputCommand c;
        c.line = lineNo;
        if (!number(w[0], c.time) || c.time < 0) return fail("'" + w[0] + "' is not a time in seconds");
        if (c.time < lastTime) return fail("time " + w[0] + " is earlier than the line before");
        if (w.size() < 2) return fail("a command must follow the time");
        const std::string& cmd = w[1];
        if (cmd == "down" || cmd == "move") {
            double x = 0, y = 0;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read input file " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string inner;
    if (!parseInputScript(ss.str(), out, inner, runner)) {
        error = path + ": " + inner;
        return false;
    }
    return true;
}
