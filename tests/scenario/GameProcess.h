#pragma once
// Runs the game binary as a player or a tool would, keeping its exit code and all it printed
// (stdout and stderr together); and reads back the files such a run writes.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct GameProcess {
    int code = -1;
    std::string out;
};

// With `timeoutSeconds`, a run that hangs is killed then (and reads as exit code 137).
inline GameProcess RunGameProcess(const std::string& args, int timeoutSeconds = 0) {
    const std::string limit = timeoutSeconds > 0 ? "timeout -s KILL " + std::to_string(timeoutSeconds) + " " : "";
    const std::string cmd = limit + std::string(TETHERDASH_BINARY) + " " + args + " 2>&1";
    GameProcess r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = p ? pclose(p) : -1;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A whole file (an event log, a save, a page); empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of `text` holding both `a` and `b`.
inline std::vector<std::string> LinesWith(const std::string& text, const std::string& a, const std::string& b = "") {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) out.push_back(line);
    return out;
}
