// SPDX-License-Identifier: GPL-3.0-or-later
// zibzib-dealer: hosts one network match without a window. See --help.
#include "../NetToolArgs.h"

#include "network/HeadlessNetPlayer.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgWertung.h"

#include <QCoreApplication>

namespace
{

const char kUsage[] =
    "Usage: zibzib-dealer --port P --players N --clients K [OPTION]...\n"
    "Hosts one network match. Seat 1 is played by a \"Taktisch\" computer player, every seat that no\n"
    "client takes by a computer player of --kinds (1 Einfach, 2 Taktisch; seats 2 ... 4).\n"
    "  --port P          TCP port to listen on, IPv4 and IPv6 (0: any free port, printed as PORT P)\n"
    "  --players N       seats of the match, 2 ... 4\n"
    "  --clients K       start once K clients have sent their names (0 ... N-1; N-1 = when all are there)\n"
    "  --seed S          seed the shared generator with S right before the match\n"
    "  --rules TEXT      the rule options in their text form\n"
    "  --scoring TEXT    the scoring options in their text form\n"
    "  --kinds A,B,C     kinds of the seats 2 ... 4 that no client takes: 1 Einfach, 2 Taktisch\n"
    "  --ohne-computer   seats without a client are removed (\"ohne Computerspieler\")\n"
    "  --name NAME       the name of seat 1 (default \"Kartengeber\")\n"
    "  --log             print the debug log\n"
    "Prints TOTALS a b c d (seat 1 = the dealer) when the match ends and exits 0; exit 2 on bad\n"
    "arguments, exit 1 when the port cannot be opened or the match cannot start.\n";

} // namespace

// Fills the whole Config from the arguments first, returning early on a bad one, then builds the
// dealer, hooks up its callbacks, starts it and hands control to the event loop. The match runs
// inside app.exec(); OnFinished ends the loop and decides the exit code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const NetToolArgs args(argc, argv, "zibzib-dealer", kUsage);
    // The three lists are the switches without a value, the options that take one, and the options
    // that must be given. A result means the run ends here with that code.
    if (const std::optional<int> end =
            args.Validate({"--ohne-computer", "--log"},
                          {"--port", "--players", "--clients", "--seed", "--rules", "--scoring", "--kinds", "--name"},
                          {"--port", "--players", "--clients"}))
        return *end;
    QString error;

    HeadlessNetPlayer::Config c;
    c.dealer = true;
    c.name = args.Value("--name").value_or(QStringLiteral("Kartengeber"));
    // 64 bits wide because --seed goes up to UINT32_MAX (4294967295), which an int cannot hold.
    int64_t port = 0, players = 0, clients = 0, seed = 0;
    if (!args.Number("--port", 0, 65535, port, error) || !args.Number("--players", 2, 4, players, error) ||
        !args.Number("--clients", 0, 3, clients, error) || !args.Number("--seed", 0, UINT32_MAX, seed, error))
        return args.Usage(error);
    // Seat 1 belongs to the dealer, so a match of 3 has room for 2 clients. The range check above
    // still lets --players 3 --clients 3 through.
    if (clients > players - 1)
        return args.Usage(QStringLiteral("--clients must be at most --players - 1"));
    c.port = int(port);
    c.players = int(players);
    c.startAtClients = int(clients);
    // 0 is a valid seed, so the presence of the option decides, not the number. Without --seed the
    // field keeps its default.
    if (args.Value("--seed"))
        c.seed = uint32_t(seed);
    c.withoutComputers = args.Has("--ohne-computer");
    c.log = args.Has("--log");
    // The temporary options object only tests that the text can be read; the match gets the text
    // itself.
    if (const auto rules = args.Value("--rules")) {
        if (!TDlgRegeln().FromText(*rules))
            return args.Usage(QStringLiteral("--rules: cannot read the rule text \"%1\"").arg(*rules));
        c.rules = *rules;
    }
    if (const auto scoring = args.Value("--scoring")) {
        if (!TDlgWertung().FromText(*scoring))
            return args.Usage(QStringLiteral("--scoring: cannot read the scoring text \"%1\"").arg(*scoring));
        c.scoring = *scoring;
    }
    // "2,1" sets kinds[0] = 2 for seat 2 and kinds[1] = 1 for seat 3, and seat 4 keeps its
    // default. The size check comes first, which holds the index to 0 ... 2; an empty part is
    // neither "1" nor "2" and is refused.
    if (const auto kinds = args.Value("--kinds")) {
        const QStringList parts = kinds->split(QLatin1Char(','));
        if (parts.size() > 3)
            return args.Usage(QStringLiteral("--kinds takes at most three kinds (seats 2 ... 4)"));
        for (int k = 0; k < int(parts.size()); ++k) {
            if (parts[k] != QLatin1String("1") && parts[k] != QLatin1String("2"))
                return args.Usage(
                    QStringLiteral("--kinds: each kind is 1 (Einfach) or 2 (Taktisch), not \"%1\"").arg(parts[k]));
            c.kinds[size_t(k)] = parts[k].toInt();
        }
    }

    HeadlessNetPlayer dealer(c);
    // The callbacks are set before Start(), so that output during the start is not lost.
    if (c.log)
        dealer.OnLogLine = [](const QString &line) { PrintLine(line); };
    dealer.OnMessage = [](const QString &text) { PrintLine(QStringLiteral("MELDUNG ") + text); };
    int exitCode = 0;
    // Captures app, dealer and exitCode by reference; they are locals of main() and live until
    // exec() has returned. The code given to app.exit() becomes the result of exec().
    dealer.OnFinished = [&] {
        if (!dealer.Failure().isEmpty()) {
            PrintLine(QStringLiteral("zibzib-dealer: ") + dealer.Failure(), stderr);
            exitCode = 1;
        } else {
            PrintLine(dealer.TotalsLine());
        }
        app.exit(exitCode);
    };
    if (!dealer.Start()) {
        const QString reason = dealer.ErrorMessages().isEmpty() ? dealer.Failure() : dealer.ErrorMessages().last();
        PrintLine(QStringLiteral("zibzib-dealer: ") + reason, stderr);
        return 1;
    }
    // Printed after the start because with --port 0 the real port is known only once the dealer
    // listens.
    PrintLine(QStringLiteral("PORT %1").arg(dealer.Netz.ListeningPort()));
    return app.exec();
}
