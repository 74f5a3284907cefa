/*
 * Starts a program with its streams redirected to files, then reaps it through non-blocking polls.
 * m_pid carries the state: non-negative while a child still has to be waited for, -1 when none
 * started or it was reaped, so neither Poll nor the destructor signals a pid the system may have
 * reused. The time limit is checked only inside Poll, so the owner has to keep calling it.
 */
#include "tools/levels/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace tetherdash {

namespace {

double WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string SelfExecutable() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& outFile, const std::string& errFile) {
    m_started = WallNow();
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must stay alive and unchanged until the
    // spawn returns.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_result.error = std::string("cannot start ") + program + ": " + std::strerror(rc);
        return;
    }
    m_pid = pid;
}

ChildProcess::~ChildProcess() {
    if (m_pid < 0) return;
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

bool ChildProcess::Poll(double wallSeconds) {
    if (m_pid < 0) return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    // Tested before the time limit, so a child that ended by itself keeps its exit code even when
    // this poll comes late.
    if (done == m_pid) {
        m_result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
        return false;
    }
    if (WallNow() - m_started > wallSeconds) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_result.timedOut = true;
        m_pid = -1;
        return false;
    }
    return true;
}

}  // namespace tetherdash
