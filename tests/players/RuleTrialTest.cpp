// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgRegeln.h"
#include "players/DemoMatch.h"
#include "players/RuleTrial.h"

#include <gtest/gtest.h>

namespace
{

RuleSet Rules(const char *text)
{
    TDlgRegeln owner;
    EXPECT_TRUE(owner.FromText(QString::fromLatin1(text)));
    return owner.MatchSet();
}

// "Every draw chain": a few of its single games at three seats never end.
constexpr const char *kEndlessChains = "5,2,1,1,2,0,2,01111001001101";

} // namespace

TEST(RuleTrial, AGameThatNeverEndsIsCountedAndNamedInTheWarning)
{
    RuleTrial::Input in;
    in.rules = Rules(kEndlessChains);
    in.players = 3;
    const RuleTrial::Result r = RuleTrial::Run(in, 4);
    EXPECT_EQ(r.games, 2000);
    EXPECT_GT(r.unfinished, 0);
    EXPECT_EQ(RuleTrial::UnfinishedWarning(r),
              QStringLiteral("Mit diesen Regeln endeten %1 von 2.000 Spielen nicht.").arg(r.unfinished));
    // Every game that ended is in the histogram; the ones that did not are not.
    int64_t counted = 0;
    for (int64_t bar : r.histogram)
        counted += bar;
    EXPECT_EQ(counted, r.finished());

    in.rules = TDlgRegeln::Defaults();
    const RuleTrial::Result defaults = RuleTrial::Run(in, 4);
    EXPECT_EQ(defaults.unfinished, 0);
    EXPECT_TRUE(RuleTrial::UnfinishedWarning(defaults).isEmpty());
}

TEST(RuleTrial, TheFiguresDoNotDependOnTheThreads)
{
    for (const char *text : {"5,2,1,1,0,0,0,11001110101000", kEndlessChains}) {
        RuleTrial::Input in;
        in.rules = Rules(text);
        in.players = 3;
        in.games = 700;
        const RuleTrial::Result one = RuleTrial::Run(in, 1);
        const RuleTrial::Result eight = RuleTrial::Run(in, 8);
        EXPECT_EQ(RuleTrial::JsonLine(one), RuleTrial::JsonLine(eight)) << text;
        EXPECT_EQ(one.games, 700);

        // A range of matches plays each of them whole, on any number of threads.
        in.matchBegin = 5;
        in.matchEnd = 25;
        const RuleTrial::Result range1 = RuleTrial::Run(in, 1);
        EXPECT_EQ(RuleTrial::CsvRow(range1), RuleTrial::CsvRow(RuleTrial::Run(in, 8))) << text;
        EXPECT_EQ(range1.matches, 20);
        EXPECT_EQ(range1.matchBegin, 5);
    }
}

TEST(RuleTrial, TheSeedComesFromTheRuleTextAndTheMatch)
{
    const QString text = QStringLiteral("5,2,1,1,0,0,0,11001110101000");
    EXPECT_EQ(RuleTrial::MatchSeed(text, 3), RuleTrial::MatchSeed(text, 3));
    EXPECT_NE(RuleTrial::MatchSeed(text, 3), RuleTrial::MatchSeed(text, 4));
    EXPECT_NE(RuleTrial::MatchSeed(text, 3), RuleTrial::MatchSeed(QStringLiteral("5,2,1,1,0,0,0,11001110101001"), 3));
}

// What the engine tells as effects agrees with the sounds it plays for them:
// the Acht's sitting out (12, 13), the Bube's wish (3 ... 6), the Dame to be
// answered with a König (16) and the "Runde" announced (17).
TEST(RuleTrial, EffectsToldMatchTheirSounds)
{
    // Sieben and Neun without effect, Acht sits out, Dame with König, no start-card effect, Runde on.
    DemoMatch m;
    m.Regeln.OwnSet() = Rules("5,0,1,0,1,0,0,11001110001010");
    m.Engine.ShowRundeButton();
    m.Random.SetSeed(77);
    const DemoMatch::Result played = m.Play(4);
    ASSERT_TRUE(played.finished);
    std::array<int, 27> sounds{};
    for (const HeadlessTable::Sound &s : m.Table.Sounds)
        ++sounds[size_t(s.event)];
    const auto &fired = m.Table.Effects.fired;
    EXPECT_EQ(int(fired[Acht]), sounds[12] + sounds[13]);
    EXPECT_EQ(int(fired[Bube]), sounds[3] + sounds[4] + sounds[5] + sounds[6]);
    EXPECT_EQ(int(fired[Dame]), sounds[16]);
    EXPECT_EQ(int(fired[RuleTrial::kRundeEffect]), sounds[17]);
    EXPECT_GT(fired[Acht], 0u);
    EXPECT_GT(fired[RuleTrial::kRundeEffect], 0u);
    for (int value : {Sieben, Neun, Zehn, Koenig, As})
        EXPECT_EQ(fired[value], 0u) << value;
    EXPECT_EQ(m.Table.Effects.largestPenalty, 0);
}

TEST(RuleTrial, PenaltiesAndEffectsFollowTheRules)
{
    struct Case {
        const char *rules;
        int largestPenalty; // over 2,000 games every chain length comes up
        std::vector<int> silent; // values whose effect never takes place
    } const cases[] = {
        // Defaults: Sieben draws 2 and is passed on, up to four of them.
        {"5,2,1,1,0,0,0,11001110101000", 8, {Dame, Koenig, As, RuleTrial::kRundeEffect}},
        // Sieben draws 1 and is not passed on; the Herz König draws 3.
        {"5,1,0,0,0,3,0,10001110101001", 3, {Acht, Neun, Dame, RuleTrial::kRundeEffect}},
        // Dame draws 3, passed on: four Damen make 12.
        {"5,0,0,0,2,0,0,10001111101000", 12, {Sieben, Acht, Neun, Koenig, As}},
    };
    for (const Case &c : cases) {
        RuleTrial::Input in;
        in.rules = Rules(c.rules);
        const RuleTrial::Result r = RuleTrial::Run(in, 4);
        EXPECT_EQ(r.largestPenalty, c.largestPenalty) << c.rules;
        for (int value : c.silent)
            EXPECT_EQ(r.effectsPerGame[size_t(value)], 0.0) << c.rules << " value " << value;
    }
    // The As changes the direction in the second set: that is its effect.
    RuleTrial::Input as;
    as.rules = Rules("5,1,0,0,0,3,0,10001110101001");
    EXPECT_GT(RuleTrial::Run(as, 4).effectsPerGame[As], 0.5);
}

TEST(RuleTrial, WinsAddUpBySeatByKindAndOpener)
{
    RuleTrial::Input in;
    in.kinds = {1, 2, 1};
    in.games = 600;
    const RuleTrial::Result r = RuleTrial::Run(in, 4);
    EXPECT_EQ(r.seatsOfKind[1], 2);
    EXPECT_EQ(r.seatsOfKind[2], 2);
    EXPECT_EQ(r.winsBySeat[1] + r.winsBySeat[2] + r.winsBySeat[3] + r.winsBySeat[4], r.finished());
    EXPECT_EQ(r.winsByKind[1], r.winsBySeat[2] + r.winsBySeat[4]);
    EXPECT_EQ(r.winsByKind[2], r.winsBySeat[1] + r.winsBySeat[3]);
    EXPECT_GT(r.winsByOpener, 0);
    EXPECT_LT(r.winsByOpener, r.finished());
}

TEST(RuleTrial, CancelStopsTheRunEarly)
{
    RuleTrial::Input in;
    in.games = 5000000;
    std::atomic<bool> cancel{true};
    std::atomic<int64_t> done{0};
    const RuleTrial::Result r = RuleTrial::Run(in, 4, &done, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_LT(r.games, 100000);
}

TEST(RuleTrial, GermanNumbersAndPace)
{
    EXPECT_EQ(RuleTrial::GermanNumber(2000), QStringLiteral("2.000"));
    EXPECT_EQ(RuleTrial::GermanNumber(3.25, 1), QStringLiteral("3,3"));
    // Half a second of delay and a card move of 19 frames at step 16.
    EXPECT_EQ(RuleTrial::ComputerPaceMs(5, 16), 500 + 19 * 8);
    EXPECT_EQ(RuleTrial::ComputerPaceMs(0, 0), 1);
}
