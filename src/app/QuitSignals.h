#pragma once
// SIGTERM, SIGINT and SIGHUP ask the running game to quit: the loops see the
// request, leave at the end of the frame and save the way a normal quit does.
namespace tarnel {

// Installs the handlers (again after SDL, which sets its own for two of them).
void InstallQuitSignals();
bool QuitSignalled();
// The signal that asked to quit, or 0.
int QuitSignal();

}  // namespace tarnel
