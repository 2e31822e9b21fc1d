// SPDX-License-Identifier: GPL-3.0-or-later
// zibzib-bot: joins a network match and plays its seat with a computer player. See --help.
#include "../NetToolArgs.h"

#include "network/HeadlessNetPlayer.h"

#include <QCoreApplication>
#include <QTimer>

namespace
{

// The bot checks its arguments, fills a player's configuration from them, starts the player and
// then leaves everything to the event loop. The loop ends in one of two ways, both through
// app.exit(): the player reports that it has finished, or the timer finds that the dealer never
// introduced itself. Failures before the loop return their exit code directly.
const char kUsage[] =
    "Usage: zibzib-bot --host H --port P --name NAME [--kind 1|2] [--log]\n"
    "Joins the network match of the dealer at H (host name, IPv4 or IPv6 address) and port P and plays\n"
    "its seat with the computer player of that strength (1 Einfach, 2 Taktisch; default 2), deciding with\n"
    "a generator of its own.\n"
    "  --log             print the debug log\n"
    "Prints TOTALS a b c d (seat 1 = the bot) when the match ends and exits 0; exit 1 with a one-line\n"
    "reason on stderr when the dealer is not there, not recognised or lost; exit 2 on bad arguments.\n";

// A dealer that accepts the connection but never sends its herald.
constexpr int kHeraldTimeoutMs = 15000;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const NetToolArgs args(argc, argv, "zibzib-bot", kUsage);
    // Once this has passed, the three required flags have values, which is why Value() can be
    // dereferenced below without a check.
    if (const std::optional<int> end =
            args.Validate({"--log"}, {"--host", "--port", "--name", "--kind"}, {"--host", "--port", "--name"}))
        return *end;
    QString error;
    HeadlessNetPlayer::Config c;
    // Without --kind, Number leaves the 2 in place, so it is the default strength. The 0 for the
    // port is always replaced, because --port is required.
    int64_t port = 0, kind = 2;
    if (!args.Number("--port", 1, 65535, port, error) || !args.Number("--kind", 1, 2, kind, error))
        return args.Usage(error);
    c.host = *args.Value("--host");
    // No host would make the bot a dealer that listens on every interface.
    if (c.host.trimmed().isEmpty())
        return args.Usage(QStringLiteral("--host needs a host name or address"));
    c.port = int(port);
    c.name = *args.Value("--name");
    c.botKind = int(kind);
    c.log = args.Has("--log");

    HeadlessNetPlayer bot(c);
    bot.BotRandom.SeedFromClock();
    if (c.log)
        bot.OnLogLine = [](const QString &line) { PrintLine(line); };
    int exitCode = 0;
    bot.OnFinished = [&] {
        // A lost connection takes precedence: its fixed message is printed even if the player also
        // has a failure text.
        if (!bot.Failure().isEmpty() || bot.Aborted()) {
            PrintLine(QStringLiteral("zibzib-bot: ") +
                          (bot.Aborted() ? QStringLiteral("Verbindung zum Server verloren.") : bot.Failure()),
                      stderr);
            exitCode = 1;
        } else {
            PrintLine(bot.TotalsLine());
        }
        app.exit(exitCode);
    };
    // Returns instead of calling app.exit(), which has no effect before exec() is running.
    if (!bot.Start()) {
        PrintLine(QStringLiteral("zibzib-bot: ") + bot.Failure(), stderr);
        return 1;
    }
    // Looks at the state once, after 15 seconds. If the herald has come by then nothing happens,
    // and the match may last as long as it needs.
    QTimer::singleShot(kHeraldTimeoutMs, &app, [&] {
        if (bot.Netz.ConnectionState() == TDlgNetz::AwaitHerald) {
            PrintLine(QStringLiteral("zibzib-bot: Der Kartengeber meldet sich nicht (kein Zibzib-Kartengeber?)."),
                      stderr);
            // Ends the loop directly, without going through OnFinished, so the message is printed
            // here.
            app.exit(1);
        }
    });
    return app.exec();
}
