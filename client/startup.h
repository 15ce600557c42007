#pragma once
// The program's run: start-up, sign-in, the event loop and shutdown. The steps are callable
// one by one by tests.
#include <QString>

namespace client {

// From loading the options to the board behind the sign-in. False when start-up ended early
// (sibling program running, engine missing or silent); nothing is saved then.
bool StartUp();
// The sign-in and what follows from its outcome; sets AppRunning.
void SignIn();
// Everything after the event loop: engine told to quit, settings saved, exit address opened.
void ShutDown();
// The main window's close decision: false keeps the window open.
bool MainFormUnload();

// Start-up, sign-in, the event loop while AppRunning, shutdown. Needs the application object;
// returns the process exit code.
int Main();

// Tests: the engine program to start instead of the one beside the client.
void SetEnginePathForTest(const QString& path);

}  // namespace client
