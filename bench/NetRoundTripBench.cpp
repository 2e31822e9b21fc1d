// SPDX-License-Identifier: GPL-3.0-or-later
// The round trip of one move on loopback: from the moment a bot sends its
// card (or draw) to the moment the dealer's relay of it is back at the bot,
// with send pause 0. Dealer and bot are real sessions over a TCP socket on
// 127.0.0.1, in one process and one event loop (as each machine has one).
// Prints the median and the 99th percentile over the moves.
#include "network/HeadlessNetPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int wanted = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    std::vector<double> micros;
    micros.reserve(size_t(wanted));
    std::chrono::steady_clock::time_point sent;
    bool waiting = false;

    for (uint32_t match = 1; int(micros.size()) < wanted; ++match) {
        HeadlessNetPlayer::Config d;
        d.dealer = true;
        d.port = 0;
        d.players = 2;
        d.startAtClients = 1;
        d.seed = match;
        HeadlessNetPlayer dealer(d);
        if (!dealer.Start())
            return 1;
        HeadlessNetPlayer::Config c;
        c.host = QStringLiteral("127.0.0.1");
        c.port = dealer.Netz.ListeningPort();
        c.name = QStringLiteral("Bot");
        c.botSeed = match;
        HeadlessNetPlayer bot(c);
        // The bot's moves leave through its table's sends; the echo arrives as a
        // card or draw of its own seat 1.
        auto onCard = bot.Netz.OnCard;
        auto onDraw = bot.Netz.OnDraw;
        auto echo = [&](int seat) {
            if (seat == 1 && waiting) {
                waiting = false;
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent).count());
            }
        };
        bot.Netz.OnCard = [&, onCard](int seat, int suit, int value, int rs) {
            echo(seat);
            onCard(seat, suit, value, rs);
        };
        bot.Netz.OnDraw = [&, onDraw](int seat, int rs, bool played, bool runde) {
            echo(seat);
            onDraw(seat, rs, played, runde);
        };
        bot.OnSent = [&] {
            sent = std::chrono::steady_clock::now();
            waiting = true;
        };
        int finished = 0;
        dealer.OnFinished = bot.OnFinished = [&] { ++finished; };
        if (!bot.Start())
            return 1;
        while (finished < 2)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        waiting = false;
    }
    micros.resize(size_t(wanted));
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
    std::printf("moves %d  median %.1f us  p99 %.1f us  max %.1f us\n", wanted, at(0.5), at(0.99), micros.back());
    return 0;
}
