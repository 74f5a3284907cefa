#pragma once
// SIGINT and SIGTERM end a run the way closing the window does: the frame loop sees the request,
// the game quits cleanly (the save is committed, the summary line printed) and exits 0. A second
// signal of either kind while that happens ends the process at once.
namespace tetherdash {

class QuitSignal {
public:
    static void Install();
    // The signal received so far (SIGINT, SIGTERM), or 0.
    static int Received();
};

}  // namespace tetherdash
