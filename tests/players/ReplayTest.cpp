// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/DemoMatch.h"

#include <gtest/gtest.h>

namespace
{

// The values by which two runs are compared. The totals have five entries because they are indexed
// by seat number, 1 to 4.
struct MatchRun {
    QStringList log;
    std::array<int32_t, 5> totals;
    int games;
};

// Plays one whole match and returns its results by value, since the match itself is gone on
// return. Empty rules leave the default set in place.
MatchRun PlayLogged(uint32_t seed, int players, const QString &rules = QString(), bool shown = true)
{
    DemoMatch m;
    if (!rules.isEmpty()) {
        EXPECT_TRUE(m.Regeln.FromText(rules));
        m.Regeln.OwnSet() = m.Regeln.MatchSet();
        m.Regeln.SetMatchMode(false);
    }
    // Has to come before Play, as a hidden log keeps no lines.
    m.Table.Log.SetShown(shown);
    m.Random.SetSeed(seed);
    const DemoMatch::Result r = m.Play(players, 200000);
    EXPECT_TRUE(r.finished);
    return {m.Table.Log.Lines(), m.Engine.Totals, m.Engine.GamesPlayed};
}

TEST(Replay, TheSameSeedReplaysTheSameMatch)
{
    const MatchRun a = PlayLogged(4711, 4);
    const MatchRun b = PlayLogged(4711, 4);
    // Two empty logs would also be equal, so the length is checked before the comparison.
    EXPECT_GT(a.log.size(), 1000);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.totals, b.totals);
    EXPECT_EQ(a.games, 12);
    // A neighbouring seed has to give another log, which shows that the seed really drives the
    // play.
    const MatchRun c = PlayLogged(4712, 4);
    EXPECT_NE(a.log, c.log);
}

TEST(Replay, TheHiddenLogNeitherKeepsLinesNorChangesThePlay)
{
    const MatchRun shown = PlayLogged(99, 3);
    const MatchRun hidden = PlayLogged(99, 3, QString(), false);
    EXPECT_TRUE(hidden.log.isEmpty());
    // The hidden run has no lines to compare, so the totals have to show that the play was the
    // same.
    EXPECT_EQ(shown.totals, hidden.totals);
}

TEST(Replay, OpeningTheLogMidwayLogsTheNextTurn)
{
    DemoMatch m;
    m.Random.SetSeed(3);
    ASSERT_FALSE(m.Play(4, 10).finished);
    EXPECT_TRUE(m.Table.Log.Lines().isEmpty());
    m.Table.Log.SetShown(true);
    m.Continue(1);
    ASSERT_GT(m.Table.Log.Lines().size(), 3);
    // CurrentSeat is read after the turn, so the line looked for announces the seat that is due
    // now, not the one that has just played.
    EXPECT_TRUE(m.Table.Log.Lines().contains(QStringLiteral("Spieler %1 ist dran").arg(m.Engine.CurrentSeat)));
}

TEST(Replay, TheDemonstrationLeavesTheOwnSeatsAlone)
{
    DemoMatch m;
    // A copy, not a reference: it has to keep the seats as they were before the demonstration in
    // order to be compared after it.
    const TDlgTeilnehmer::SeatSet own = m.Teilnehmer.OwnSet();
    m.Random.SetSeed(8);
    m.Engine.GameMode = TZZEngine::Alone;
    m.Engine.Players = 4;
    m.Engine.PrepareMatch();
    // The demonstration is switched on between preparing and starting the match. Seat 1 then plays
    // as a computer, and once the match is over it must be local again.
    m.Teilnehmer.SetDemo(true);
    EXPECT_TRUE(m.Teilnehmer.IsTaktisch(1));
    m.Engine.StartMatch();
    m.Table.RunTimers(m.Engine);
    EXPECT_EQ(m.Engine.Phase, 0);
    EXPECT_EQ(m.Teilnehmer.OwnSet(), own);
    EXPECT_TRUE(m.Teilnehmer.IsLocal(1));
    EXPECT_EQ(m.Table.BestListShown, 1);
    EXPECT_EQ(m.Table.InterimShown, 12);
}

// Every rule set keeps the 32 cards together, turn after turn.
TEST(Replay, AnyRuleSetKeepsEveryCard)
{
    // The rule sets come from a generator of their own with a fixed seed, so each round gets the
    // same rules in every run, however many numbers the matches draw.
    ZZRandom pick;
    pick.SetSeed(2024);
    for (int round = 0; round < 60; ++round) {
        QString text;
        const int ranges[7] = {4, 3, 3, 3, 3, 4, 3};
        // The first number starts at 4 instead of 0, hence its own branch. Every number is
        // followed by a comma, the seventh too, so the fourteen flags can be appended directly, as
        // in 5,2,1,1,0,0,0,11001110101000.
        for (int i = 0; i < 7; ++i)
            text += QString::number(i == 0 ? 4 + pick.Draw(4) : pick.Draw(uint32_t(ranges[i]))) + QLatin1Char(',');
        for (int f = 0; f < 14; ++f)
            text += pick.Draw(2) ? QLatin1Char('1') : QLatin1Char('0');
        DemoMatch m;
        ASSERT_TRUE(m.Regeln.FromText(text));
        m.Regeln.OwnSet() = m.Regeln.MatchSet();
        m.Regeln.SetMatchMode(false);
        m.Engine.ShowRundeButton();
        m.Random.SetSeed(uint32_t(round));
        // The seat count goes through 2, 3 and 4. No turns are played yet, so the loop below can
        // count the cards after each one.
        m.Play(2 + round % 3, 0);
        // Some rule sets have games that never end, so the turns are limited and the match is not
        // required to finish.
        for (int turn = 0; turn < 3000 && m.Table.TimerPending(); ++turn) {
            m.Continue(1);
            int cards = 0;
            for (const TZZKartenStapel &s : m.Engine.Stacks)
                cards += s.Count();
            ASSERT_EQ(cards, 32) << text.toStdString() << " turn " << turn;
            // In phase 2 the seat to move must still hold a card; the check is left out in other
            // phases, where no turn is due.
            if (m.Engine.Phase == 2) {
                ASSERT_FALSE(m.Engine.Hand(m.Engine.CurrentSeat).Empty()) << text.toStdString();
            }
        }
    }
}

// What a window shows of each card: the place and stacking order of the
// last notification about it. It may be set to draw no cards.
struct WindowLikeTable : HeadlessTable {
    struct Shown {
        int left = 0, top = 0;
        uint32_t order = 0;
        bool operator==(const Shown &) const = default;
    };
    // Indexed by card. It changes only through notifications, so a card that moved without one
    // keeps its old entry and shows up in the comparison.
    std::array<Shown, 32> shown{};
    bool draws = true;
    bool DrawsCards() const override { return draws; }
    void CardChanged(const TZZKarte &card) override { shown[card.Index()] = {card.Left, card.Top, card.StackingOrder}; }
    // Passes each card to CardChanged, so single and grouped notifications leave the same record.
    void CardsArranged(TZZKarte *const *cards, int count) override
    {
        for (int i = 0; i < count; ++i)
            CardChanged(*cards[i]);
    }
};

// The engine takes references to the members above it and the computer player one to the engine,
// so they have to be declared in this order.
struct WindowLikeMatch {
    TDlgRegeln regeln;
    TDlgWertung wertung;
    TDlgTeilnehmer teilnehmer;
    TDlgAllgemein allgemein;
    ZZRandom random;
    WindowLikeTable table;
    TZZEngine engine{table, regeln, wertung, teilnehmer, allgemein, random};
    TZZComputerPlayer computer{engine};

    // Stops short of StartMatch so that a test can look at the prepared table first. The ASSERT
    // leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE. An empty rule text
    // keeps the defaults.
    void Prepare(const char *rules, uint32_t seed)
    {
        engine.SetComputerPlayer(&computer);
        engine.FormShow();
        if (*rules) {
            ASSERT_TRUE(regeln.FromText(QString::fromLatin1(rules)));
            regeln.OwnSet() = regeln.MatchSet();
            regeln.SetMatchMode(false);
        }
        random.SetSeed(seed);
        engine.GameMode = TZZEngine::Alone;
        engine.Players = 3;
        engine.PrepareMatch();
        teilnehmer.SetDemo(true);
    }

    // Each card lies where its stack's layout puts it, in front of the cards
    // below it, and the table was told of every change.
    void ExpectEveryCardLaidOutAndShown(const std::string &where) const
    {
        for (const TZZKartenStapel &stack : engine.Stacks) {
            const int n = stack.Count();
            for (int p = 1; p <= n; ++p) {
                const TZZKarte &card = stack.At(p);
                // Spreads the cards 16 apart, centred on the stack's position: three cards lie at
                // -16, 0 and 16, four at -24, -8, 8 and 24. A stack without a fan has all its
                // cards at one place.
                const int fan = 16 * (p - 1) - 8 * n + 8;
                const int left = stack.X + (stack.Layout == TZZKartenStapel::HorizontalFan ? fan : 0);
                const int top = stack.Y + (stack.Layout == TZZKartenStapel::VerticalFan ? fan : 0);
                ASSERT_EQ(std::make_pair(card.Left, card.Top), std::make_pair(left, top)) << where << " position " << p;
                if (p > 1) {
                    ASSERT_GT(card.StackingOrder, stack.At(p - 1).StackingOrder) << where;
                }
            }
        }
        // Compares the cards with what the table last heard of them, so a correct move that was
        // never notified fails here too.
        for (int i = 0; i < CardTable::size(); ++i) {
            const TZZKarte &c = engine.Cards[i];
            ASSERT_EQ(table.shown[i], (WindowLikeTable::Shown{c.Left, c.Top, c.StackingOrder})) << where << " card " << i;
        }
    }
};

// Stacks lay out only the cards whose place changed. After every turn each
// card must still lie where its stack's layout puts it.
TEST(Replay, EveryTurnEndsWithEveryCardLaidOutAndShown)
{
    for (const char *rules : {"", "5,2,1,1,0,0,0,11001110101000", "4,2,1,1,1,3,0,10011110100110"}) {
        WindowLikeMatch m;
        ASSERT_NO_FATAL_FAILURE(m.Prepare(rules, 606));
        m.engine.StartMatch();
        int refills = 0;
        for (int turn = 0; turn < 2000 && m.table.TimerPending(); ++turn) {
            const int before = m.engine.DrawPile().Count();
            m.table.RunTimers(m.engine, 1);
            // A pile that grew by two or more cards within one turn counts as one refill, the
            // comparison adding 0 or 1.
            refills += m.engine.DrawPile().Count() > before + 1;
            ASSERT_NO_FATAL_FAILURE(m.ExpectEveryCardLaidOutAndShown(std::string(rules) + " turn " + std::to_string(turn)));
        }
        EXPECT_GT(refills, 3) << "the draw pile was refilled";
    }
}

// Stacks keep no places for a table that draws no cards. A table that draws
// them at the next match finds every card laid out and is told of it.
TEST(Replay, ATableThatDrawsFromTheNextMatchOnFindsEveryCardLaidOut)
{
    WindowLikeMatch m;
    m.table.draws = false;
    ASSERT_NO_FATAL_FAILURE(m.Prepare("", 808));
    // Taken after the preparation and before the first deal, so any notification during the match
    // that alters an entry shows up.
    const auto before = m.table.shown;
    m.engine.StartMatch();
    m.table.RunTimers(m.engine, 200000);
    ASSERT_FALSE(m.table.TimerPending());
    ASSERT_GT(m.engine.GamesPlayed, 1);
    ASSERT_EQ(m.table.shown, before) << "the table heard of cards";

    m.table.draws = true;
    // Drawing was switched on between two matches, so preparing the next one has to place and
    // report all cards. This is checked before StartMatch, when no turn could yet have put a stale
    // card right.
    m.engine.PrepareMatch();
    ASSERT_NO_FATAL_FAILURE(m.ExpectEveryCardLaidOutAndShown("attached"));
    m.engine.StartMatch();
    for (int turn = 0; turn < 300 && m.table.TimerPending(); ++turn) {
        m.table.RunTimers(m.engine, 1);
        ASSERT_NO_FATAL_FAILURE(m.ExpectEveryCardLaidOutAndShown("turn " + std::to_string(turn)));
    }
}

// A table that draws no cards is told nothing of them in a match, and the
// match plays as on a table that draws them.
struct CardCountingTable : HeadlessTable {
    // The three card callbacks share one counter, so a call by any route shows up.
    bool draws = true;
    int cardCalls = 0;
    bool DrawsCards() const override { return draws; }
    void MoveTo(TZZKarte &, int, int) override { ++cardCalls; }
    void CardChanged(const TZZKarte &) override { ++cardCalls; }
    void CardsArranged(TZZKarte *const *, int) override { ++cardCalls; }
};

struct CardCountingMatch {
    TDlgRegeln regeln;
    TDlgWertung wertung;
    TDlgTeilnehmer teilnehmer;
    TDlgAllgemein allgemein;
    ZZRandom random;
    CardCountingTable table;
    TZZEngine engine{table, regeln, wertung, teilnehmer, allgemein, random};
    TZZComputerPlayer computer{engine};
};

TEST(Replay, ATableThatDrawsNoCardsHearsOfNoneAndSeesTheSameMatch)
{
    std::array<MatchRun, 2> runs;
    std::array<int, 2> calls{};
    // The loop index doubles as the setting: run 0 does not draw, run 1 does. Seed, seats and
    // rules are the same in both.
    for (int draws = 0; draws < 2; ++draws) {
        CardCountingMatch m;
        m.engine.SetComputerPlayer(&m.computer);
        m.engine.FormShow();
        m.table.draws = draws == 1;
        m.table.Log.SetShown(true);
        m.random.SetSeed(77);
        m.engine.GameMode = TZZEngine::Alone;
        m.engine.Players = 4;
        m.engine.PrepareMatch();
        m.teilnehmer.SetDemo(true);
        // Reset after the preparation, so that only calls made during the match are counted.
        m.table.cardCalls = 0;
        m.engine.StartMatch();
        m.table.RunTimers(m.engine, 200000);
        ASSERT_FALSE(m.table.TimerPending());
        runs[draws] = {m.table.Log.Lines(), m.engine.Totals, m.engine.GamesPlayed};
        calls[draws] = m.table.cardCalls;
    }
    EXPECT_EQ(calls[0], 0);
    // The drawing run shows that the counter does work, which gives the zero of the other run its
    // meaning.
    EXPECT_GT(calls[1], 1000);
    EXPECT_GT(runs[0].log.size(), 1000);
    EXPECT_EQ(runs[0].log, runs[1].log);
    EXPECT_EQ(runs[0].totals, runs[1].totals);
    EXPECT_EQ(runs[0].games, runs[1].games);
}

} // namespace
