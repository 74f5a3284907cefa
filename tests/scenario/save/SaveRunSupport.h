#pragma once
// Helpers of the save scenario tests: a file's bytes, and the game binary as a child process
// the test can signal: started with its output going to a file, then signalled, killed or
// waited for (with a bound, so a hang fails instead of stalling the suite).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls `done` every `pollMs` until it holds or `seconds` have passed.
template <typename Done>
void WaitUntil(Done done, double seconds, int pollMs = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
}

struct GameChild {
    pid_t pid = -1;

    GameChild(const std::vector<std::string>& args, const std::string& outputFile) {
        std::vector<std::string> argv = {TETHERDASH_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
    }
    void Signal(int signal) const { ::kill(pid, signal); }
    // The wait status, or -1 when the child is still running after `seconds` (it is killed then).
    int Wait(double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }
};
