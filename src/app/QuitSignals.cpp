/*
 * Keeps the last quit signal in a flag that the handler sets and callers poll.
 */
#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace tarnel {

namespace {
// The handler does nothing but store here, as a signal may interrupt the program anywhere.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
    quitSignal = signal;
}
}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignalled() {
    return quitSignal != 0;
}

int QuitSignal() {
    return quitSignal;
}

}  // namespace tarnel
