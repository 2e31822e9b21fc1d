// SPDX-License-Identifier: GPL-3.0-or-later
// zibzib-sim: plays demonstration matches without a window, for replaying
// and analysing them. See --help for the arguments.
#include "Analyse.h"
#include "SimOptions.h"
#include "../ToolText.h"

#include "players/DemoMatch.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{

// Plays matches from one seed and prints either their log or a summary of wins and speed. main
// passes a command line with --analyse on to RunAnalyse; otherwise it sets up one DemoMatch from
// the options and plays all matches on it. Hooks on the table carry log lines and finished single
// games out while Play runs, so they are set before the first match, and the seed comes last.
const char kUsage[] =
    "Usage: zibzib-sim --seed N --players K [OPTION]...\n"
    "  or:  zibzib-sim --analyse (--rules TEXT | --rules-file FILE) [OPTION]...\n"
    "Plays demo matches without a window: seat 1 plays \"Taktisch\", the other seats the kinds of\n"
    "--kinds. The same seed always gives the same output.\n"
    "  --seed N          seed the shared generator with N right before the first match\n"
    "  --players K       seats of the match, 2 ... 4\n"
    "  --rules TEXT      the rule options in their text form (default 5,2,1,1,0,0,0,11001110101000)\n"
    "  --scoring TEXT    the scoring options in their text form\n"
    "  --kinds A,B,C     kinds of seats 2 ... 4: 1 Einfach, 2 Taktisch\n"
    "  --level L         the sound level that decides the draw-chain sounds of the log\n"
    "  --matches M       matches to play, at most 1,000,000 (default 1)\n"
    "  --max-turns T     a match longer than T turns prints UNFINISHED (default 100,000)\n"
    "  --log             print every debug-log line and TOTALS a b c d after each match\n"
    "  --analyse         trial games of a rule set: turns, unfinished games, effects, wins\n"
    "                    (its own options: zibzib-sim --analyse --help)\n"
    "Numbers are plain decimal digits. Exit 0, exit 2 on bad arguments, exit 3 when a match\n"
    "did not finish.\n";

void Print(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Looks through all arguments, so --analyse need not stand first. It has to come before
    // ParseSimOptions, which would refuse it as unknown.
    if (args.contains(QLatin1String("--analyse")))
        return RunAnalyse(args);
    QString error;
    const std::optional<SimOptions> parsed = ParseSimOptions(args, error);
    if (parsed && parsed->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parsed) {
        ToolText::PrintLine(QStringLiteral("zibzib-sim: ") + error, stderr);
        std::fputs(kUsage, stderr);
        return 2;
    }
    const SimOptions &o = *parsed;

    DemoMatch m;
    if (!o.rules.isEmpty()) {
        m.Regeln.FromText(o.rules);
        // Assigned before match mode is switched off, so that the own set and the match set hold
        // the same rules. ParseSimOptions has already accepted the text; without one the defaults
        // of DemoMatch stay.
        m.Regeln.OwnSet() = m.Regeln.MatchSet();
        m.Regeln.SetMatchMode(false);
    }
    if (!o.scoring.isEmpty()) {
        m.Wertung.FromText(o.scoring);
        m.Wertung.OwnSet() = m.Wertung.MatchSet();
        m.Wertung.SetMatchMode(false);
    }
    m.SetKinds(o.kinds);
    m.Allgemein.SoundLevel = o.level;
    m.Table.Record = false;
    m.Engine.ShowRundeButton();
    if (o.log) {
        m.Table.Log.SetShown(true);
        m.Table.Log.OnLine = [](const QString &line) { Print(line); };
    }

    // Indexed by seat number 1 ... 4; slot 0 stays unused.
    std::array<int64_t, 5> gameWins{}, matchWins{};
    int64_t games = 0;
    m.Table.OnInterimResult = [&] {
        ++games;
        // A game whose first finisher is outside 1 ... 4 counts as played but as nobody's win, so
        // the wins can add up to less than the games.
        if (m.Engine.FirstFinisher >= 1 && m.Engine.FirstFinisher <= 4)
            ++gameWins[m.Engine.FirstFinisher];
    };

    // Seeded once, after the setup, so that nothing drawn during the setup can shift the sequence.
    // It is not repeated in the loop: the second match goes on where the first left the generator,
    // and seeding each time would replay the same match.
    m.Random.SetSeed(o.seed);
    int64_t turns = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int64_t match = 0; match < o.matches; ++match) {
        m.Table.Log.Clear();
        const DemoMatch::Result r = m.Play(o.players, o.maxTurns);
        turns += r.turns;
        if (!r.finished) {
            Print(QStringLiteral("UNFINISHED"));
            std::fflush(stdout);
            // Ends the whole run: the remaining matches are not played and no summary is printed.
            return 3;
        }
        const auto &t = m.Engine.Totals;
        if (o.log)
            Print(QStringLiteral("TOTALS %1 %2 %3 %4").arg(t[1]).arg(t[2]).arg(t[3]).arg(t[4]));
        // Starts from seat 1 and not from 0, so the maximum is right even if all totals are
        // negative.
        int best = t[1];
        for (int seat = 2; seat <= o.players; ++seat)
            best = std::max(best, t[seat]);
        // Every seat with the best total wins: totals of 120, 90 and 120 give seats 1 and 3 a win
        // each, so the match wins can add up to more than the matches.
        for (int seat = 1; seat <= o.players; ++seat)
            if (t[seat] == best)
                ++matchWins[seat];
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!o.log) {
        std::printf("matches:        %lld\n", (long long)o.matches);
        std::printf("single games:   %lld\n", (long long)games);
        std::printf("turns:          %lld\n", (long long)turns);
        // One column for each seat that plays.
        std::printf("match wins:    ");
        for (int seat = 1; seat <= o.players; ++seat)
            std::printf(" %lld", (long long)matchWins[seat]);
        std::printf("\ngame wins:     ");
        for (int seat = 1; seat <= o.players; ++seat)
            std::printf(" %lld", (long long)gameWins[seat]);
        // Without a counted game this prints 0.00 instead of dividing by zero; the throughput
        // below guards against an elapsed time of zero in the same way.
        std::printf("\nturns per game: %.2f\n", games ? double(turns) / double(games) : 0.0);
        std::printf("throughput:     %.0f single games/s, %.0f turns/s\n", seconds > 0 ? games / seconds : 0.0,
                    seconds > 0 ? turns / seconds : 0.0);
    }
    return 0;
}
