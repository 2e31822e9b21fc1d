// SPDX-License-Identifier: GPL-3.0-or-later
#include "Analyse.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// The analysis of rule sets is tested at three levels: RuleTrial::Run called directly, the
// simulator run as a process with --analyse, and the parsers of its arguments and rule lists. Sim
// starts the simulator and returns what it printed, and Parse wraps the argument parser. The first
// test ties the levels together by replaying an analysed range match by match in the simulator and
// computing the statistics from its printed turns.
const QString kDefaults = QStringLiteral("5,2,1,1,0,0,0,11001110101000");
// Default scoring, but a match of one single game.
const QString kOneGame = QStringLiteral("1,2,3,4,20,5,6,11,1,300,1,3,2,1,60,40,20,111");

// Waits up to two minutes for the process. A timeout is recorded as a failure, but the test goes
// on with whatever was printed. The exit code is stored only if the caller passes a place for it.
QByteArray Sim(const QStringList &args, int *status = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ZZ_SIM_PATH), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    if (status)
        *status = p.exitCode();
    return p.readAllStandardOutput();
}

// Also checks in each call that an error text is given exactly when no options are returned.
std::optional<AnalyseOptions> Parse(const QStringList &args)
{
    QString error;
    auto parsed = ParseAnalyseOptions(args, error);
    EXPECT_EQ(parsed.has_value(), error.isEmpty()) << error.toStdString();
    return parsed;
}

} // namespace

// The analysis counts the turns of a single game as the simulator does: the
// same matches, played by the simulator one by one with the seeds the
// analysis gives them, have the same lengths.
TEST(Analyse, TurnsPerGameAreWhatTheSimulatorCounts)
{
    // Read from the same text that the simulator gets as --scoring, so both sides score alike.
    TDlgWertung scoring;
    ASSERT_TRUE(scoring.FromText(kOneGame));
    RuleTrial::Input in;
    in.scoring = scoring.MatchSet();
    // The rules of the input stay at their default, while the simulator is given kDefaults and
    // four players explicitly; the comparison needs these to agree.
    in.matchBegin = 0;
    in.matchEnd = 41;
    const RuleTrial::Result r = RuleTrial::Run(in, 4);
    ASSERT_EQ(r.games, 41);

    std::vector<int> turns;
    int64_t sum = 0;
    for (int64_t match = in.matchBegin; match < in.matchEnd; ++match) {
        // The seed depends on the rule text and the number of the match, so one match out of the
        // range can be played again by itself.
        const QString seed = QString::number(RuleTrial::MatchSeed(kDefaults, match));
        const QByteArray out =
            Sim({"--seed", seed, "--players", "4", "--rules", kDefaults, "--scoring", kOneGame, "--matches", "1"});
        const qsizetype at = out.indexOf("turns:");
        ASSERT_GE(at, 0) << out.constData();
        // Cuts out the text between "turns:" (6 characters) and the end of the line. For "turns:
        // 57" at position 0 the line break is at 9, so 9 - 0 - 6 = 3 characters are taken, " 57",
        // which trimmed gives 57.
        turns.push_back(out.mid(at + 6, out.indexOf('\n', at) - at - 6).trimmed().toInt());
        sum += turns.back();
    }
    std::sort(turns.begin(), turns.end());
    // With 41 sorted values, half of 41 is 20.5, rounded up to the 21st value at index 20; 90 % is
    // 36.9, rounded up to the 37th at index 36.
    EXPECT_EQ(r.turnsMedian, turns[20]);
    EXPECT_EQ(r.turnsP90, turns[36]); // the 37th of 41: nearest rank
    EXPECT_DOUBLE_EQ(r.turnsMean, double(sum) / 41.0);
    // One game in each match is what allows the turns of a whole match to stand for the turns of a
    // game.
    EXPECT_EQ(r.gamesPerMatch, 1.0);
}

TEST(Analyse, OutputIsTheSameWithOneAndWithEightJobs)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("regeln.txt"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A comment, a blank line and two rule sets: only the two rule sets may give output.
    file.write("# defaults and every draw chain\n5,2,1,1,0,0,0,11001110101000\n\n5,2,1,1,2,0,2,01111001001101\n");
    file.close();
    for (const char *format : {"csv", "json"}) {
        const QStringList args = {"--analyse", "--rules-file", list, "--players", "3", "--games", "600", "--format",
                                  format};
        // Starts at -1, so a status that was never set is not taken for success.
        int status = -1;
        const QByteArray one = Sim(args + QStringList{"--jobs", "1"}, &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(one, Sim(args + QStringList{"--jobs", "8"})) << format;
        // CSV has a header and two rows, 3 line breaks; JSON has one line for each rule set, 2
        // line breaks.
        EXPECT_EQ(one.count('\n'), QByteArray(format) == "csv" ? 3 : 2) << one.constData();
    }
    // Split runs of a study give rows that are concatenated.
    const QByteArray part = Sim({"--analyse", "--rules", kDefaults, "--seed-range", "10:20", "--no-header"});
    // Without a header the output begins with the row itself. The rules and the kinds stand in
    // quotes because they contain commas.
    EXPECT_TRUE(part.startsWith("\"5,2,1,1,0,0,0,11001110101000\",4,\"2,2,2\",10,10,120,0,")) << part.constData();
}

TEST(Analyse, ArgumentsAreCheckedBeforeAnythingIsPlayed)
{
    // Valid by itself, as the first case shows, so a refusal comes from what a case adds. A range
    // excludes its end, which makes 10:10 empty; a range and --games both fix the amount to play
    // and exclude each other.
    const QStringList base = {"--analyse", "--rules", "5,2,1,1,0,0,0,11001110101000"};
    struct Case {
        QStringList extra;
        bool ok;
    } const cases[] = {
        {{}, true},
        {{"--seed-range", "0:10", "--jobs", "64", "--format", "json"}, true},
        {{"--seed-range", "10:10"}, false},
        {{"--seed-range", "3"}, false},
        {{"--seed-range", "0:1000001"}, false},
        {{"--seed-range", "-1:5"}, false},
        {{"--seed-range", "0:5", "--games", "10"}, false},
        {{"--games", "0"}, false},
        {{"--jobs", "0"}, false},
        {{"--jobs", "65"}, false},
        {{"--format", "xml"}, false},
        {{"--max-turns", "1000001"}, false},
        {{"--rules-file", "x"}, false}, // not both
        {{"--rules", "x,y"}, false},
        {{"--players", "5"}, false},
        {{"--kinds", "1,3"}, false},
        {{"--scoring", "nonsense"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parse(base + c.extra).has_value(), c.ok) << c.extra.join(' ').toStdString();
    // Neither --rules nor --rules-file: there is nothing to analyse.
    EXPECT_FALSE(Parse({"--analyse"}).has_value());

    int status = -1;
    // Run as a process, because what counts here is the exit status for a list that cannot be
    // read.
    Sim({"--analyse", "--rules-file", "/nonexistent/regeln.txt"}, &status);
    EXPECT_EQ(status, 2);
}

TEST(Analyse, RuleListsSkipCommentsAndRefuseBadLines)
{
    QStringList rules;
    QString error;
    // Blanks around a rule set, a carriage return and a last line without a line break must all be
    // accepted.
    EXPECT_TRUE(ParseRuleList("# Kopf\n\n  5,2,1,1,0,0,0,11001110101000  \r\n7,2,0,2,0,2,2,00000000000000", rules, error));
    EXPECT_EQ(rules, (QStringList{"5,2,1,1,0,0,0,11001110101000", "7,2,0,2,0,2,2,00000000000000"}));
    rules.clear();
    EXPECT_FALSE(ParseRuleList("5,2,1,1,0,0,0,11001110101000\nkeine Regel\n", rules, error));
    // Lines are counted from 1, and the bad one is the second.
    EXPECT_TRUE(error.contains(QStringLiteral("line 2"))) << error.toStdString();
    rules.clear();
    EXPECT_FALSE(ParseRuleList(QByteArray(200, '5'), rules, error));
}
