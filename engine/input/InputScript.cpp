/*
 * Reads a script of timed finger actions into a list of entries, checking it on the way. Load
 * fetches the file and hands its text to Parse, which goes line by line: cut the comment, split
 * into tokens, check time, command and point, then append. The last time and whether the finger is
 * down carry over between lines. The first mistake throws a ContentError, so a caller gets a whole
 * script or none.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/RegularFile.h"
#include "engine/data/ContentError.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

// The whole token must be a number: `1.5x` stops early and fails, and `inf` or `nan` parse but are
// not finite. An empty token needs its own test, since strtod would stop at its start, which is
// also its end.
bool ParseNumber(const std::string& token, double& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size() && std::isfinite(out);
}

// Splits on whitespace, which includes the carriage return left by Windows line ends.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    double lastTime = 0.0;
    bool held = false;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so that errors name the line an editor shows.
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        const size_t hash = raw.find('#');
        const std::vector<std::string> tokens = Tokens(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (tokens.empty()) continue;
        // Never returns, so code after a check can rely on it, as tokens[1] does on the size test.
        auto fail = [&](const std::string& what) { throw ContentError(file, where, what); };

        Entry e;
        e.line = lineNumber;
        if (!ParseNumber(tokens[0], e.time) || e.time < 0.0)
            fail("a time in game seconds (a number >= 0) first, not '" + tokens[0] + "'");
        // Equal times pass: 1.5 may follow 1.5, but 1.4 may not.
        if (e.time < lastTime)
            fail("times in order; " + tokens[0] + " comes after " + std::to_string(lastTime));
        if (tokens.size() < 2) fail("a command after the time: down, move, up or tap");

        const std::string& cmd = tokens[1];
        if (cmd == "down") {
            e.kind = Kind::Down;
        } else if (cmd == "move") {
            e.kind = Kind::Move;
        } else if (cmd == "up") {
            e.kind = Kind::Up;
        } else if (cmd == "tap") {
            e.kind = Kind::Tap;
        } else {
            fail("a command down, move, up or tap, not '" + cmd + "'");
        }

        const size_t wanted = e.kind == Kind::Up ? 2 : 4;
        if (tokens.size() != wanted)
            fail(e.kind == Kind::Up ? "`TIME up` with nothing after it" : "`TIME " + cmd + " X Y`");
        if (e.kind != Kind::Up) {
            double x = 0.0, y = 0.0;
            if (!ParseNumber(tokens[2], x) || !ParseNumber(tokens[3], y))
                fail("X and Y as numbers, not '" + tokens[2] + " " + tokens[3] + "'");
            // The far edges count as inside.
            if (x < 0.0 || y < 0.0 || x > Screen::REFERENCE_WIDTH || y > Screen::REFERENCE_HEIGHT)
                fail("a point inside the 720x1280 reference screen, not (" + tokens[2] + ", " + tokens[3] +
                     ")");
            e.position = Vec2(static_cast<float>(x), static_cast<float>(y));
        }

        // held follows the finger: down sets it, move keeps it, up clears it, and tap leaves it
        // clear. A script may end with the finger still down.
        switch (e.kind) {
            case Kind::Down:
            case Kind::Tap:
                if (held) fail("`up` before another " + cmd + ": the finger is still down");
                held = e.kind == Kind::Down;
                break;
            case Kind::Move:
            case Kind::Up:
                if (!held) fail("`down` before " + cmd + ": no finger is down");
                held = e.kind == Kind::Move;
                break;
        }
        lastTime = e.time;
        script.m_entries.push_back(e);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::string text;
    const RegularFile::Status status = RegularFile::Read(path, MAX_FILE_BYTES, text);
    // The location is empty because the error concerns the file as a whole, not a line.
    if (status != RegularFile::Status::Ok)
        throw ContentError(path, "", "a readable input script file of at most " + RegularFile::SizeText(MAX_FILE_BYTES) +
                                         "; it " + RegularFile::Describe(status, MAX_FILE_BYTES));
    return Parse(text, path);
}

}  // namespace engine
