#pragma once
// Runs the game binary as a player or a tool would, keeping its exit code and all it printed
// (stdout and stderr together).
#include <sys/wait.h>

#include <cstdio>
#include <string>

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
