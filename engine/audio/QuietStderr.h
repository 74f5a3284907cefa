#pragma once
// Holds the process's stderr shut while it lives. Sound back ends (ALSA above all) print their own
// lines straight to stderr while a device is tried; the game says in one line of its own whether
// sound works, so their chatter goes nowhere during the attempt. A no-op where there is no POSIX
// descriptor table.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;  // the real stderr while it is shut; -1 when nothing was changed
};

}  // namespace engine
