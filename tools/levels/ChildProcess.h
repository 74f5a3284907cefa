#pragma once
// Runs this program again as a child with a list of arguments (no shell, so no argument can turn
// into a command), its output going to files, and waits for it with a wall-clock limit. The
// level validator plays each level in a child so that one level's crash or hang is one failed
// row, not a stopped validation.
#include <string>
#include <vector>

namespace tetherdash {

struct ChildResult {
    int exitCode = -1;      // the child's exit code; -1 when it was killed or could not start
    bool timedOut = false;  // killed after the wall-clock limit
    std::string error;      // why it could not start
};

// Starts `program` with `args`, stdout to `outFile` and stderr to `errFile`.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
                 const std::string& errFile);
    ~ChildProcess();  // a child still running is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // True while it runs; kills it once `wallSeconds` have passed since it started.
    bool Poll(double wallSeconds);
    const ChildResult& result() const { return m_result; }

private:
    int m_pid = -1;
    double m_started = 0.0;
    ChildResult m_result;
};

// The path of the running program (for starting itself again).
std::string SelfExecutable();

}  // namespace tetherdash
