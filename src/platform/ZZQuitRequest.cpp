// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZQuitRequest.h"

#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace
{
// Lock-free, so the handler may write it.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Read end first, write end second; -1 until CatchSignals has made the pipe.
int pipeEnds[2] = {-1, -1};
std::function<void(int)> callback;

// How often a blocking wait looks at the request: well inside the second an end may take.
constexpr auto kPollStep = std::chrono::milliseconds(10);

void Handle(int signal)
{
    // The interrupted code may be about to check errno, which write can change.
    const int saved = errno;
    requested.store(signal);
    const char byte = char(signal);
    // A full pipe loses the byte without harm: the bytes already in it wake the loop, and the
    // number is read from requested.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}
} // namespace

namespace ZZQuitRequest
{
void CatchSignals(QObject *context, std::function<void(int)> onSignal)
{
    callback = std::move(onSignal);
    if (pipeEnds[0] >= 0)
        return;
    // On failure no handler is installed, so the signals keep their previous effect.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char bytes[16];
        // Emptied completely, so several signals in quick succession may share one callback, which
        // gets the latest number.
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
        if (callback)
            callback(requested.load());
    });
    struct sigaction action = {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Comes last, so that Handle finds the pipe and the notifier in place.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool Requested()
{
    return requested.load(std::memory_order_relaxed) != 0;
}

int Signal()
{
    return requested.load();
}

void Request(int signal)
{
    // Writes no byte, so waits end early but the callback does not run.
    requested.store(signal);
}

void Reset()
{
    requested.store(0);
}

bool Sleep(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, ms));
    while (!Requested()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return true;
        // With ms = 25 the steps are about 10, 10 and 5.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, kPollStep));
    }
    return false;
}
} // namespace ZZQuitRequest
