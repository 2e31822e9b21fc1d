// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;

// SIGTERM, SIGINT and SIGHUP ask the program to end. The signal handler only notes the request
// and writes a byte into a pipe; the event loop hears the pipe and ends the program there. Waits
// that block the user-interface thread (card moves, waited sounds, pauses) ask Requested() and
// end early, so the end comes promptly at any moment.
namespace ZZQuitRequest
{
// Installs the handlers; `onSignal` runs on the event loop of `context`'s thread with the signal.
// Once only: later calls replace the callback.
void CatchSignals(QObject *context, std::function<void(int signal)> onSignal);

// Whether the program has been asked to end, and by which signal (0 for none).
bool Requested();
int Signal();

// Notes a request without a signal (the tests).
void Request(int signal);
void Reset();

// Sleeps up to ms milliseconds, less once an end is requested; false when cut short.
bool Sleep(int ms);
} // namespace ZZQuitRequest
