// SPDX-License-Identifier: GPL-3.0-or-later
// Whole headless matches feeding the person's statistics through the table's
// two hooks (the interim result, the best list of a rated match), stored in
// a settings folder of their own.
#include "engine/StatisticsFeed.h"
#include "options/MatchStatistics.h"
#include "options/TZZRegistry.h"
#include "players/DemoMatch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

using Figures = MatchStatistics::Figures;

// Fixture that plays matches headless on a DemoMatch and passes each result on through the table's
// two hooks, while keeping its own tally beside the feed. The tests then compare the stored
// figures with that tally: gamesSeen and gamesFirst run on over the matches of one test,
// lastPoints and lastWon hold just the latest match.
class StatisticsFeedTest : public ::testing::Test
{
protected:
    StatisticsFeedTest() : store(ZZSettingsFiles{dir.filePath(QStringLiteral("user.reg")), dir.filePath(QStringLiteral("machine.reg"))})
    {
        // Three single games make a match here; the expected counts of 3 games after one match and
        // 6 after two rest on this.
        table.Wertung.OwnSet().ints[TDlgWertung::AnzSpieleOpt] = 3;
        table.Table.OnInterimResult = [this] {
            StatisticsFeed::GameEnded(table.Engine, statistics, store);
            ++gamesSeen;
            // Seat 1 is the person, so a game counts here when that seat finished first; the
            // comparison adds 0 or 1.
            gamesFirst += table.Engine.FirstFinisher == 1;
        };
        table.Table.OnBestList = [this] {
            StatisticsFeed::MatchEnded(table.Engine, statistics, store);
            // Seat 1 has won unless a playing seat has more points, so equal highest totals count
            // as a win. Seats beyond Players are not looked at.
            bool highest = true;
            for (int seat = 2; seat <= table.Engine.Players; ++seat)
                highest = highest && table.Engine.Totals[seat] <= table.Engine.Totals[1];
            lastPoints = table.Engine.Totals[1];
            lastWon = highest;
        };
    }

    // A match with the person at seat 1, whose moves the computer makes for them.
    void PlayMatch(int mode, int players, uint32_t seed)
    {
        TZZEngine &engine = table.Engine;
        // Seeded before the match is prepared and started, so that whatever these steps draw from
        // this generator repeats from run to run.
        table.Random.SetSeed(seed);
        engine.GameMode = mode;
        engine.Players = players;
        engine.PrepareMatch();
        engine.StartMatch();
        // The limit on rounds turns a match that hangs into a failed check below instead of a test
        // without end.
        for (int moves = 0; engine.Phase != 0 && moves < 100000; ++moves) {
            table.Table.RunTimers(engine);
            if (engine.LocalSeatOnTurn())
                table.Computer.ComputerMove();
        }
        // A failed ASSERT leaves just this helper; the calling test carries on with its own
        // checks.
        ASSERT_EQ(engine.Phase, 0) << "the match came to its end";
    }

    // Reads the figures through a new registry on the same user file, so the answer comes from the
    // disk and not from the statistics in memory. The machine file gets a name the fixture does
    // not use, so the figures must be in the user file.
    static Figures Stored(MatchStatistics::Kind kind, int players, const QString &user)
    {
        TZZRegistry again(ZZSettingsFiles{user, user + QStringLiteral(".machine")});
        MatchStatistics read;
        read.Load(again);
        return read.Of(kind, players);
    }

    // Must stay ahead of store, whose file paths are built from it: members are initialised in
    // this order and destroyed in reverse, so the folder also outlives the store.
    QTemporaryDir dir;
    TZZRegistry store;
    MatchStatistics statistics;
    DemoMatch table;
    // The -1 in lastPoints means that no best list has come yet.
    int gamesSeen = 0, gamesFirst = 0, lastPoints = -1;
    bool lastWon = false;
};

TEST_F(StatisticsFeedTest, AMatchAloneCountsItsGamesWinsAndPointsAndSurvivesARestart)
{
    PlayMatch(TZZEngine::Alone, 3, 4711);
    ASSERT_EQ(gamesSeen, 3);
    const QString user = dir.filePath(QStringLiteral("user.reg"));
    // Read back by a store that starts from the file, as the next start of the program does.
    for (int players : {3, MatchStatistics::kAllSeats}) {
        SCOPED_TRACE(players);
        // The same match must show up under its own number of players and under the sum over all
        // seats.
        const Figures f = Stored(MatchStatistics::Alone, players, user);
        EXPECT_EQ(f.matches, 1);
        EXPECT_EQ(f.matchesWon, lastWon ? 1 : 0);
        EXPECT_EQ(f.games, 3);
        EXPECT_EQ(f.gamesWon, gamesFirst);
        EXPECT_EQ(f.bestPoints, lastPoints);
        EXPECT_EQ(f.AveragePoints(), lastPoints);
        EXPECT_EQ(f.longestStreak, lastWon ? 1 : 0);
    }
    // Neither another number of players nor the other kind of match may have gained anything.
    EXPECT_EQ(Stored(MatchStatistics::Alone, 2, user), Figures{});
    EXPECT_EQ(Stored(MatchStatistics::Network, MatchStatistics::kAllSeats, user), Figures{});

    // A second match adds to the first; its runs of wins follow the results.
    const bool firstWon = lastWon;
    // Copied now because the hooks overwrite lastPoints and go on adding to gamesFirst during the
    // second match.
    const int firstPoints = lastPoints, firstGamesWon = gamesFirst;
    PlayMatch(TZZEngine::Alone, 3, 99);
    const Figures f = Stored(MatchStatistics::Alone, 3, user);
    EXPECT_EQ(f.matches, 2);
    EXPECT_EQ(f.games, 6);
    EXPECT_EQ(f.gamesWon, gamesFirst);
    EXPECT_GE(gamesFirst, firstGamesWon);
    EXPECT_EQ(f.matchesWon, int(firstWon) + int(lastWon));
    EXPECT_EQ(f.bestPoints, std::max(firstPoints, lastPoints));
    // The average is rounded half up: 101 and 120 points give (101 + 120 + 1) / 2 = 111 for an
    // exact 110.5.
    EXPECT_EQ(f.AveragePoints(), (firstPoints + lastPoints + 1) / 2);
    // Two wins in a row make a run of 2, a single win in either match a run of 1, and none leaves
    // 0.
    EXPECT_EQ(f.longestStreak, firstWon && lastWon ? 2 : int(firstWon || lastWon));
}

TEST_F(StatisticsFeedTest, TheDemonstrationCountsNothing)
{
    table.Random.SetSeed(4711);
    ASSERT_TRUE(table.Play(4).finished);
    // Both hooks did fire, so the empty figures below come from the feed declining to count, not
    // from hooks that stayed silent.
    ASSERT_EQ(gamesSeen, 3);
    ASSERT_GE(lastPoints, 0) << "the match was rated";
    for (int kind : {MatchStatistics::Alone, MatchStatistics::Network})
        EXPECT_EQ(Stored(MatchStatistics::Kind(kind), MatchStatistics::kAllSeats, dir.filePath(QStringLiteral("user.reg"))),
                  Figures{});
    // Checked after the reads above, so it also shows that loading figures creates no file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("user.reg")))) << "nothing was even written";
}

TEST_F(StatisticsFeedTest, NetworkMatchesAreCountedApartFromMatchesAlone)
{
    // The two matches differ in kind and in number of players, so a figure filed under the wrong
    // key shows in one of the zero checks.
    PlayMatch(TZZEngine::Alone, 2, 7);
    PlayMatch(TZZEngine::Dealer, 4, 8);
    const QString user = dir.filePath(QStringLiteral("user.reg"));
    EXPECT_EQ(Stored(MatchStatistics::Network, 4, user).matches, 1);
    EXPECT_EQ(Stored(MatchStatistics::Network, 4, user).games, 3);
    EXPECT_EQ(Stored(MatchStatistics::Network, 2, user).matches, 0);
    EXPECT_EQ(Stored(MatchStatistics::Alone, MatchStatistics::kAllSeats, user).matches, 1);
    EXPECT_EQ(Stored(MatchStatistics::Alone, 2, user).matches, 1);
    EXPECT_EQ(Stored(MatchStatistics::Alone, 4, user).matches, 0);
}

TEST_F(StatisticsFeedTest, AnAbortedMatchKeepsItsFinishedGamesButIsNoMatch)
{
    TZZEngine &engine = table.Engine;
    table.Random.SetSeed(4711);
    engine.GameMode = TZZEngine::Alone;
    engine.Players = 2;
    engine.PrepareMatch();
    engine.StartMatch();
    // Play on until the second single game is under way, then abort it.
    for (int moves = 0; engine.GamesPlayed < 2 && moves < 100000; ++moves) {
        table.Table.RunTimers(engine);
        if (engine.LocalSeatOnTurn())
            table.Computer.ComputerMove();
    }
    ASSERT_EQ(engine.GamesPlayed, 2);
    engine.MenuAbbrechenClick();
    ASSERT_EQ(engine.Phase, 0);
    const Figures f = Stored(MatchStatistics::Alone, 2, dir.filePath(QStringLiteral("user.reg")));
    // GamesPlayed already includes the game under way: it stands at 2 here while one game is
    // finished.
    EXPECT_EQ(f.games, 1);
    EXPECT_EQ(f.matches, 0);
}

} // namespace

namespace
{

TEST_F(StatisticsFeedTest, EqualHighestTotalsWinTogetherAndOnlySeatsThatPlayCount)
{
    const struct {
        int players;
        // Indexed by seat number, so entry 0 belongs to no seat.
        std::array<int32_t, 5> totals;
        bool won;
    } cases[] = {
        {3, {0, 120, 80, 119, 0}, true},
        {3, {0, 120, 80, 120, 0}, true},   // equal highest
        {3, {0, 120, 121, 10, 0}, false},
        {2, {0, 50, 40, 900, 900}, true},  // seats 3 and 4 do not play
    };
    TZZEngine &engine = table.Engine;
    engine.GameMode = TZZEngine::Alone;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " seats, " << c.totals[1] << " points");
        engine.Players = c.players;
        engine.Totals = c.totals;
        // The cases add to the same statistics, so the change is compared and not the total: with
        // three players the first two cases raise it to 1 and 2, and the third must leave it at 2.
        const int before = statistics.Of(MatchStatistics::Alone, c.players).matchesWon;
        StatisticsFeed::MatchEnded(engine, statistics, store);
        EXPECT_EQ(statistics.Of(MatchStatistics::Alone, c.players).matchesWon - before, c.won ? 1 : 0);
    }
}

} // namespace
