// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines of the tools: escaped text, plain numbers, values that
// look like options; and every tool as a process with hostile arguments.
#include "NetToolArgs.h"
#include "ToolText.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Escaping and argument checks are tested first as plain calls, then through the built programs.
// Validate goes through NetToolArgs as a tool's main function does, from argv to an exit code or
// none. RunTool starts a program in a given folder and collects its status and both output
// streams. The process tests use it to see that bad arguments end with status 2 without raw
// control characters in the output, and that the simulator's table fits the number of players.
TEST(ToolText, EscapesWhatCouldSteerATerminal)
{
    struct Case {
        QString text, shown;
    } const cases[] = {
        {QStringLiteral("\x1b]0;PWNED\x07"), QStringLiteral("\\x1b]0;PWNED\\x07")},
        {QStringLiteral("links\u202Erechts"), QStringLiteral("links\\u202erechts")},
        {QStringLiteral("a\u2066b\u2069\u200F"), QStringLiteral("a\\u2066b\\u2069\\u200f")},
        {QStringLiteral("Zeile\nZeile\u2028"), QStringLiteral("Zeile\\x0aZeile\\u2028")},
        {QStringLiteral("\u0085\u009b"), QStringLiteral("\\x85\\x9b")},
        {QStringLiteral("Größe € „gut“ 🂡"), QStringLiteral("Größe € „gut“ 🂡")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToolText::Escaped(c.text), c.shown) << c.shown.toStdString();
}

// The network tools' argument check, as zibzib-dealer declares its flags.
std::optional<int> Validate(const QStringList &args, int64_t *port = nullptr)
{
    // The first entry stands for the program's name, which NetToolArgs skips.
    std::vector<QByteArray> bytes{"zibzib-dealer"};
    for (const QString &a : args)
        bytes.push_back(a.toLocal8Bit());
    // The pointers are taken only when bytes is complete, and they stay good as long as it lives.
    // NetToolArgs makes its own copies of the text.
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    const NetToolArgs parsed(int(argv.size()), argv.data(), "zibzib-dealer", "usage\n");
    if (auto end = parsed.Validate({"--log"}, {"--port", "--name"}, {"--port"}))
        return end;
    QString error;
    int64_t value = 0;
    // Numbers are read only after Validate has passed, which is why --help wins over a bad number
    // in the cases below.
    if (!parsed.Number("--port", 0, 65535, value, error))
        return parsed.Usage(error);
    if (port)
        *port = value;
    return std::nullopt;
}

TEST(NetToolArgs, NumbersArePlainDigitsAndAValueIsNoOption)
{
    // Only two dashes make an option, so the name "-x" is accepted. After a complete pair --help
    // is a request and ends with 0; directly after --name it is a missing value and ends with 2.
    // The last case fails because the required --port is not there.
    struct Case {
        QStringList args;
        std::optional<int> end; // nothing: the tool goes on
    } const cases[] = {
        {{"--port", "7"}, std::nullopt},
        {{"--port", "7", "--name", "-x"}, std::nullopt},
        {{"--port", " 7 "}, 2},
        {{"--port", "+1"}, 2},
        {{"--port", "0x10"}, 2},
        {{"--port", "65536"}, 2},
        {{"--port", "--log"}, 2},
        {{"--port", "7", "--name", "--help"}, 2},
        {{"--port", "7", "--name"}, 2},
        {{"--port", "7", "--help"}, 0},
        {{"--help", "--port", "+1"}, 0},
        {{"--name", "Anna"}, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Validate(c.args), c.end) << c.args.join(QLatin1Char(' ')).toStdString();
    int64_t port = 0;
    // --log is a bare switch: it must not swallow the --port that follows it.
    EXPECT_EQ(Validate({"--log", "--port", "9799"}, &port), std::nullopt);
    EXPECT_EQ(port, 9799);
}

// status is the exit code, or -1 if the program crashed or did not finish in time.
struct ToolRun {
    int status;
    QByteArray out, err;
};

ToolRun RunTool(const char *program, const QStringList &args, const QString &folder)
{
    QProcess p;
    // Relative file names such as out.zzl refer to this folder, so a tool that wrote one in spite
    // of bad arguments would leave it there.
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets a tool that sets up a graphical application start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QString::fromLocal8Bit(program), args);
    // Also false when the program could not be started at all. After kill() the second wait lets
    // the process end before its QProcess is destroyed.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    // The exit code means nothing after a crash, so -1 takes its place and no test can mistake it
    // for a proper status.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

TEST(ToolProcesses, BadArgumentsEndWithStatus2AndTheirTextEscaped)
{
    const QString hostile = QStringLiteral("\x1b]0;PWNED\x07\u202E");
    // The doubled backslashes make this the visible text \x1b and so on, not the characters
    // themselves.
    const QByteArray shown = "\\x1b]0;PWNED\\x07\\u202e";
    struct Case {
        const char *program;
        QStringList args;
        bool echoes; // the error quotes the hostile text
    };
    // Cases that do not echo still have to give status 2 and some error text. The last group is
    // there only if ZZ_LIB is defined by the build.
    const std::vector<Case> cases = {
        {ZZ_SIM, {"--seed", hostile, "--players", "2"}, true},
        {ZZ_SIM, {"--seed", "1", "--players", " 3 "}, false},
        {ZZ_SIM, {"--seed", "1", "--players", "--log"}, false},
        {ZZ_DEALER, {"--port", "0", "--players", "2", "--clients", "1", "--rules", hostile}, true},
        {ZZ_DEALER, {"--port", " 7 ", "--players", "2", "--clients", "1"}, false},
        {ZZ_DEALER, {"--port", "+1", "--players", "2", "--clients", "1"}, false},
        {ZZ_DEALER, {"--port", "0", "--players", "2", "--clients", "1", "--name", "--help"}, false},
        {ZZ_DEALER, {hostile}, true},
        {ZZ_BOT, {"--host", "", "--port", "9799", "--name", "Anna"}, false},
        {ZZ_BOT, {"--host", " \t", "--port", "9799", "--name", "Anna"}, false},
        {ZZ_BOT, {"--host", "127.0.0.1", "--port", "9799", "--name", "Anna", "--kind", hostile}, true},
#ifdef ZZ_LIB
        {ZZ_LIB, {hostile}, true},
        {ZZ_LIB, {"decks", "--title", "X", "--drawn", " 2", "out.zzl"}, false},
        {ZZ_LIB, {"decks", "--title", "--drawn", "2", "out.zzl"}, false},
        {ZZ_LIB, {"--sheet", "x.png", "--ratio", "+2"}, false},
#endif
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const std::string what = QString::fromLocal8Bit(c.program).section(QLatin1Char('/'), -1).toStdString() +
                                 " " + c.args.join(QLatin1Char(' ')).toStdString();
        const ToolRun run = RunTool(c.program, c.args, dir.path());
        EXPECT_EQ(run.status, 2) << what << "\n" << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << what;
        // Both streams are searched, whether or not the case expects its text to be quoted.
        for (const char *raw : {"\x1b", "\x07", "\u202E"}) {
            EXPECT_FALSE(run.err.contains(raw) || run.out.contains(raw)) << what;
        }
        if (c.echoes) {
            EXPECT_TRUE(run.err.contains(shown)) << what << "\n" << run.err.toStdString();
        }
    }
}

TEST(ToolProcesses, TheSimulatorPrintsAColumnForEachSeatThatPlays)
{
    QTemporaryDir dir;
    for (const int players : {2, 3, 4}) {
        const ToolRun run = RunTool(ZZ_SIM, {"--seed", "1", "--players", QString::number(players)}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        int rows = 0;
        for (const QByteArray &line : run.out.split('\n'))
            if (line.startsWith("match wins:") || line.startsWith("game wins:")) {
                ++rows;
                // The columns are padded, so blanks are collapsed before counting: "game wins:  1
                // 0  2" leaves "1 0 2" after the colon, three entries for three players.
                EXPECT_EQ(line.mid(line.indexOf(':') + 1).simplified().split(' ').size(), players) << line.toStdString();
            }
        // Without this count the test would pass if neither line was printed, since the check
        // inside the loop would never run.
        EXPECT_EQ(rows, 2) << run.out.toStdString();
    }
}

} // namespace
