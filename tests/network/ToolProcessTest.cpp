// SPDX-License-Identifier: GPL-3.0-or-later
// zibzib-dealer and zibzib-bot as processes of their own, on IPv4 and IPv6.
#include "network/NetHarness.h"

#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Runs the dealer and the bots as child processes and judges them by what a user would see: exit
// code, standard output and standard error. The dealer starts first and prints its port, the bots
// are started with that port, and at the end their TOTALS lines are compared. Tool gathers
// standard output in out and never discards it, so a line can be looked up again later or after
// the process has ended. A tool still running when its Tool is destroyed is killed by QProcess.
struct Tool {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray out;

    Tool(const char *program, const QStringList &args)
    {
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QString::fromLocal8Bit(program), args);
    }
    // Reads stdout until a line starting with prefix arrives; returns it.
    QString WaitForLine(const QString &prefix, int timeoutMs = 20000)
    {
        // Each pass searches everything read so far, so a line that came earlier is found at once.
        // An empty result means that the time ran out or the process ended first.
        QElapsedTimer t;
        t.start();
        for (;;) {
            for (const QByteArray &line : out.split('\n'))
                if (line.startsWith(prefix.toUtf8()))
                    return QString::fromUtf8(line);
            if (t.elapsed() > timeoutMs || process->state() == QProcess::NotRunning)
                return QString();
            // Waits in short steps so that the time limit and the end of the process are checked
            // about ten times a second.
            process->waitForReadyRead(100);
            out += process->readAllStandardOutput();
        }
    }
    // Collects the remaining output, so WaitForLine can be used afterwards. A crashed or killed
    // process gives -1, which no test takes for a proper exit code.
    int Finish(int timeoutMs = 30000)
    {
        process->waitForFinished(timeoutMs);
        out += process->readAllStandardOutput();
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }
    QString Err() { return QString::fromUtf8(process->readAllStandardError()).trimmed(); }
};

// The first word is dropped and the rest read as numbers: "TOTALS 10 0 35" gives 10, 0, 35 for
// seats 1 to 3.
std::vector<int> Totals(const QString &line)
{
    std::vector<int> t;
    for (const QString &part : line.split(QLatin1Char(' ')).mid(1))
        t.push_back(part.toInt());
    return t;
}

// The bot's totals are the dealer's seen from one of the seats 2 ... n.
bool IsRotationOf(const std::vector<int> &bot, const std::vector<int> &dealer, int n)
{
    // The start shuffles the slots, so the bot's slot is unknown and each one from 2 up is tried.
    // With three seats, slot 2 sees seats 1, 2, 3 as 3, 1, 2, so dealer totals 10, 0, 35 fit a
    // bot's 0, 35, 10.
    for (int r = 2; r <= n; ++r) {
        bool same = true;
        for (int s = 1; s <= n; ++s)
            same = same && bot[size_t(RotateSeat(s, r, n) - 1)] == dealer[size_t(s - 1)];
        if (same)
            return true;
    }
    return false;
}

// Seats that neither the dealer nor a client takes are left to the computer, unless extra says
// otherwise. what becomes part of the test's name, where gtest allows just letters, digits and
// underscores.
struct ToolCase {
    const char *what;
    int players, clients;
    const char *host;
    const char *extra; // further dealer flags
};

// gtest finds this by its name and argument type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const ToolCase &c, std::ostream *os)
{
    *os << c.what;
}

class ToolMatch : public ::testing::TestWithParam<ToolCase>
{
};

TEST_P(ToolMatch, DealerAndBotsPlayAMatchToTheEnd)
{
    const ToolCase &tc = GetParam();
    // The temporary server listens for the length of this condition only, to find out whether the
    // IPv6 loopback address exists here.
    if (QString::fromLatin1(tc.host) == QLatin1String("::1") && !QTcpServer().listen(QHostAddress::LocalHostIPv6, 0))
        GTEST_SKIP() << "no IPv6 on this machine";
    QStringList args = {"--port",    "0",
                        "--players", QString::number(tc.players),
                        "--clients", QString::number(tc.clients),
                        "--seed",    "31",
                        "--scoring", ScoringOfGames(4)};
    // Skipping empty parts keeps a case without further flags from passing an empty argument to
    // the dealer.
    args += QString::fromLatin1(tc.extra).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Tool dealer(ZZ_DEALER, args);
    // Cuts off the five characters of "PORT ". If no such line came the result stays empty, and
    // the next check reports it.
    const QString port = dealer.WaitForLine(QStringLiteral("PORT ")).mid(5);
    ASSERT_FALSE(port.isEmpty()) << dealer.Err().toStdString();
    std::vector<std::unique_ptr<Tool>> bots;
    // The kinds alternate 1, 2, 1, so a case with two or more bots has both at the table.
    for (int i = 0; i < tc.clients; ++i)
        bots.push_back(std::make_unique<Tool>(ZZ_BOT, QStringList{"--host", QString::fromLatin1(tc.host), "--port",
                                                                  port, "--name", QStringLiteral("Bot%1").arg(i + 1),
                                                                  "--kind", QString::number(1 + i % 2)}));
    ASSERT_EQ(dealer.Finish(), 0) << dealer.Err().toStdString();
    const QString dealerTotals = dealer.WaitForLine(QStringLiteral("TOTALS "));
    ASSERT_FALSE(dealerTotals.isEmpty());
    // With --ohne-computer the unused seats go: two clients out of four players leave a match of
    // 3, not 4.
    const int seats =
        QString::fromLatin1(tc.extra).contains(QLatin1String("--ohne-computer")) ? tc.clients + 1 : tc.players;
    for (auto &bot : bots) {
        ASSERT_EQ(bot->Finish(), 0) << bot->Err().toStdString();
        const QString line = bot->WaitForLine(QStringLiteral("TOTALS "));
        EXPECT_TRUE(IsRotationOf(Totals(line), Totals(dealerTotals), seats))
            << line.toStdString() << " vs " << dealerTotals.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Processes, ToolMatch,
                         ::testing::Values(ToolCase{"twoIPv4", 2, 1, "127.0.0.1", ""},
                                           ToolCase{"fourIPv6", 4, 3, "::1", "--rules 5,2,1,1,0,0,0,00001000001010"},
                                           ToolCase{"threeOfFourByName", 4, 2, "localhost", "--kinds 1,1,2"},
                                           ToolCase{"withoutComputers", 4, 2, "127.0.0.1", "--ohne-computer"}),
                         [](const ::testing::TestParamInfo<ToolCase> &info) { return std::string(info.param.what); });

struct Lost : ::testing::Test {
    std::unique_ptr<Tool> dealer;
    std::vector<std::unique_ptr<Tool>> bots;

    // The log goes to the dealer's output, so its first SendeAusteilen line shows that cards were
    // dealt and both bots are in a running match. The tests kill a process only after that.
    void Start(int games)
    {
        dealer = std::make_unique<Tool>(ZZ_DEALER, QStringList{"--port", "0", "--players", "3", "--clients", "2",
                                                               "--log", "--scoring", ScoringOfGames(games)});
        const QString port = dealer->WaitForLine(QStringLiteral("PORT ")).mid(5);
        ASSERT_FALSE(port.isEmpty());
        for (const char *name : {"Anna", "Bert"})
            bots.push_back(std::make_unique<Tool>(
                ZZ_BOT, QStringList{"--host", "127.0.0.1", "--port", port, "--name", QString::fromLatin1(name)}));
        // The match runs.
        ASSERT_FALSE(dealer->WaitForLine(QStringLiteral("SendeAusteilen: ")).isEmpty());
    }
};

TEST_F(Lost, AKilledBotIsTakenOverByTheComputerAndTheMatchEnds)
{
    // 400 games keep the match going long enough for the kill to fall inside it.
    Start(400);
    // A failed ASSERT in Start leaves just that function, so the test has to stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    bots[0]->process->kill();
    // The result is ignored, since a killed process has no proper exit code.
    bots[0]->Finish();
    EXPECT_FALSE(dealer->WaitForLine(QStringLiteral("MELDUNG Teilnehmer Anna verloren.")).isEmpty());
    EXPECT_FALSE(dealer->WaitForLine(QStringLiteral("SendeSpieler: ")).isEmpty());
    EXPECT_EQ(dealer->Finish(60000), 0) << dealer->Err().toStdString();
    EXPECT_FALSE(dealer->WaitForLine(QStringLiteral("TOTALS ")).isEmpty());
    // The lost player's name must turn up in brackets in the dealer's output.
    EXPECT_TRUE(dealer->out.contains("SendeSpieler: ") && dealer->out.contains("[Anna]"));
    // The other bot must come through the change unharmed and finish with its own totals.
    EXPECT_EQ(bots[1]->Finish(60000), 0);
    EXPECT_FALSE(bots[1]->WaitForLine(QStringLiteral("TOTALS ")).isEmpty());
}

TEST_F(Lost, AKilledDealerEndsEveryBotWithItsReason)
{
    Start(400);
    ASSERT_FALSE(HasFatalFailure());
    dealer->process->kill();
    dealer->Finish();
    for (auto &bot : bots) {
        // Losing the dealer counts as a failure: exit code 1, and not the -1 of a crash.
        EXPECT_EQ(bot->Finish(), 1);
        // One line on stderr, as the help says, and nothing of it on stdout.
        EXPECT_EQ(bot->Err(), QStringLiteral("zibzib-bot: Verbindung zum Server verloren."));
        EXPECT_FALSE(bot->out.contains("Verbindung zum Server verloren.")) << bot->out.toStdString();
    }
}

TEST(ToolErrors, APortInUseAndAMissingDealerEndWithExitOne)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::Any, 0));
    const QString port = QString::number(busy.serverPort());
    Tool dealer(ZZ_DEALER, {"--port", port, "--players", "2", "--clients", "1"});
    EXPECT_EQ(dealer.Finish(), 1);
    EXPECT_TRUE(dealer.Err().contains(QStringLiteral("ist schon belegt"))) << dealer.Err().toStdString();
    // Closed only after the dealer has failed on it. Now nobody listens on the same port, which is
    // what the bot needs to be refused.
    busy.close();
    Tool bot(ZZ_BOT, {"--host", "127.0.0.1", "--port", port, "--name", "Anna"});
    EXPECT_EQ(bot.Finish(), 1);
    EXPECT_TRUE(bot.Err().contains(QStringLiteral("abgelehnt"))) << bot.Err().toStdString();
    // Four clients and the dealer would need five seats at a table for four. Bad arguments end
    // with 2, unlike the network errors above with 1.
    Tool bad(ZZ_DEALER, {"--port", "1", "--players", "4", "--clients", "4"});
    EXPECT_EQ(bad.Finish(), 2);
}

} // namespace
