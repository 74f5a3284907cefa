#include "app/QuitSignal.h"

#include <csignal>

namespace tetherdash {

namespace {
volatile std::sig_atomic_t g_received = 0;

void OnSignal(int signal) {
    g_received = signal;
    // From now on either signal takes its default action and ends the process at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignal::Received() {
    return g_received;
}

}  // namespace tetherdash
