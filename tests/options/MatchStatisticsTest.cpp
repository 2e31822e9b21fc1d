// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFixture.h"

#include "options/MatchStatistics.h"
#include "options/TableOptions.h"

namespace
{

using Figures = MatchStatistics::Figures;
using StatisticsStore = SettingsTest;

// Each match is counted twice, once under its own seat count and once under kAllSeats, and each of
// the two keeps its own run of wins. The test compares both after four matches with three seats
// and one with two.
TEST(MatchStatisticsTest, MatchesAddUpByKindAndSeatCountWithBestAverageAndRunsOfWins)
{
    MatchStatistics s;
    // points, won
    const std::pair<int, bool> matches[] = {{100, true}, {41, true}, {300, false}, {80, true}};
    for (const auto &[points, won] : matches) {
        // Two games for each match, the second one never won: four rounds make 8 games, 3 of them
        // won.
        s.GameEnded(MatchStatistics::Alone, 3, won);
        s.GameEnded(MatchStatistics::Alone, 3, false);
        s.MatchEnded(MatchStatistics::Alone, 3, points, won);
    }
    s.MatchEnded(MatchStatistics::Alone, 2, 7, true);
    Figures three;
    three.matches = 4;
    three.matchesWon = 3;
    three.games = 8;
    three.gamesWon = 3;
    // The 300 come from the lost match, since the best result does not depend on winning. The sum
    // is 100 + 41 + 300 + 80 = 521. Won, won, lost, won leaves a current run of 1 and a longest
    // run of 2.
    three.bestPoints = 300;
    three.pointsSum = 521;
    three.streak = 1;
    three.longestStreak = 2;
    EXPECT_EQ(s.Of(MatchStatistics::Alone, 3), three);
    EXPECT_EQ(three.AveragePoints(), 130); // 130.25
    const Figures &all = s.Of(MatchStatistics::Alone, MatchStatistics::kAllSeats);
    EXPECT_EQ(all.matches, 5);
    EXPECT_EQ(all.streak, 2) << "the match of two seats continues the run of all seat counts";
    EXPECT_EQ(all.longestStreak, 2);
    EXPECT_EQ(all.bestPoints, 300);
    EXPECT_EQ(s.Of(MatchStatistics::Alone, 2).bestPoints, 7) << "a first match sets the best, however low";
    EXPECT_EQ(s.Of(MatchStatistics::Network, MatchStatistics::kAllSeats), Figures{});
    // Without a match there is no average; -1 keeps that apart from a real average of 0.
    EXPECT_EQ(Figures{}.AveragePoints(), -1);

    // Seat counts the table never has are not counted anywhere.
    const MatchStatistics before = s;
    // The calls must leave the kAllSeats figures alone too, which the comparison of the whole
    // object covers.
    for (int players : {0, 1, 5, -3}) {
        s.GameEnded(MatchStatistics::Alone, players, true);
        s.MatchEnded(MatchStatistics::Network, players, 10, true);
    }
    EXPECT_EQ(s, before);
    // Asking for a seat count that is not kept gives empty figures.
    EXPECT_EQ(s.Of(MatchStatistics::Alone, 7), Figures{});
}

TEST_F(StatisticsStore, FiguresComeBackFromASectionOfTheirOwnAndResetRemovesOnlyIt)
{
    MatchStatistics saved;
    saved.GameEnded(MatchStatistics::Network, 4, true);
    saved.MatchEnded(MatchStatistics::Network, 4, 250, true);
    saved.MatchEnded(MatchStatistics::Alone, 2, 90, false);
    saved.Save(store);
    // A second section is saved next to the statistics so that the end of the test can tell
    // whether Reset removes too much.
    TableOptions tisch;
    tisch.SetNumbers(false);
    tisch.Save(store);

    const QString text = Text(UserFile());
    EXPECT_TRUE(text.contains(QLatin1String("[\\Software\\Hevrin\\ZibZib\\Statistik]\n"))) << text.toStdString();
    // The value name is made of the kind, the seat count and the figure; 250 is fa in hexadecimal.
    EXPECT_TRUE(text.contains(QLatin1String("\"Netz4BestePunkte\"=dword:000000fa"))) << text.toStdString();

    // A new registry object has to take the figures from the file, so what store still holds in
    // memory cannot make the test pass.
    TZZRegistry restarted;
    MatchStatistics loaded;
    loaded.Load(restarted);
    EXPECT_EQ(loaded, saved);

    loaded.Reset(restarted);
    EXPECT_EQ(loaded, MatchStatistics{});
    TZZRegistry again;
    MatchStatistics reread;
    // The game gives Load something to clear. Without it, a Load that does nothing on a missing
    // section would go unnoticed.
    reread.GameEnded(MatchStatistics::Alone, 2, true);
    reread.Load(again);
    EXPECT_EQ(reread, MatchStatistics{}) << "a load replaces what was held";
    EXPECT_FALSE(Text(UserFile()).contains(QLatin1String("Statistik")));
    TableOptions tischLoaded;
    tischLoaded.Create(again);
    EXPECT_FALSE(tischLoaded.Numbers()) << "the other sections stay";
}

TEST_F(StatisticsStore, HostileStoredValuesAreReadAsFiguresThatCanBe)
{
    // The expected figures stand in the order matches, won, games, won, best, sum, run, longest
    // run. In the third case 9 wins are cut to the 4 matches, both runs of 99 to the 4 wins, and
    // the best of 256 to the sum of 32. In the first case ffffffff reads as negative and becomes
    // 0, and the text "12" counts as no games, so the 2 games won fall to 0 as well.
    const struct {
        const char *values;
        Figures expected;
    } cases[] = {
        // negative, and a text where a number belongs
        {"\"Allein3Partien\"=dword:ffffffff\n\"Allein3Spiele\"=\"12\"\n\"Allein3SpieleGewonnen\"=dword:00000002\n",
         {}},
        // huge: capped, and no more won than played
        {"\"Allein3Partien\"=dword:7fffffff\n\"Allein3PartienGewonnen\"=dword:80000000\n"
         "\"Allein3PunkteSumme\"=dword:7fffffff\n\"Allein3BestePunkte\"=dword:00000010\n",
         {MatchStatistics::kMaxFigure, 0, 0, 0, 16, MatchStatistics::kMaxFigure, 0, 0}},
        // wins beyond the played, runs beyond the wins, a best above the sum
        {"\"Allein3Partien\"=dword:00000004\n\"Allein3PartienGewonnen\"=dword:00000009\n"
         "\"Allein3Serie\"=dword:00000063\n\"Allein3LaengsteSerie\"=dword:00000063\n"
         "\"Allein3BestePunkte\"=dword:00000100\n\"Allein3PunkteSumme\"=dword:00000020\n",
         {4, 4, 0, 0, 32, 32, 4, 4}},
        // points without a match mean nothing
        {"\"Allein3BestePunkte\"=dword:00000100\n\"Allein3PunkteSumme\"=hex:01,02\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values);
        // This replaces the whole file, so no value of an earlier case is left. The registry is
        // created after it to read the new contents.
        WriteSection(UserFile(), "Statistik", c.values);
        TZZRegistry reading;
        MatchStatistics s;
        s.Load(reading);
        EXPECT_EQ(s.Of(MatchStatistics::Alone, 3), c.expected);
        // Counting on from the largest figures never overflows.
        s.MatchEnded(MatchStatistics::Alone, 3, MatchStatistics::kMaxFigure, true);
        const Figures &f = s.Of(MatchStatistics::Alone, 3);
        EXPECT_LE(f.matches, MatchStatistics::kMaxFigure);
        EXPECT_LE(f.pointsSum, MatchStatistics::kMaxFigure);
        // A sum that ran over would turn negative and show here.
        EXPECT_GE(f.AveragePoints(), 0);
        EXPECT_LE(f.matchesWon, f.matches);
    }
}

} // namespace
