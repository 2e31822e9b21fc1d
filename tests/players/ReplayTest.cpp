#include "players/DemoMatch.h"

#include <gtest/gtest.h>

namespace
{

struct MatchRun {
    QStringList log;
    std::array<int32_t, 5> totals;
    int games;
};

MatchRun PlayLogged(uint32_t seed, int players, const QString &rules = QString(), bool shown = true)
{
    DemoMatch m;
    if (!rules.isEmpty()) {
        EXPECT_TRUE(m.Regeln.FromText(rules));
        m.Regeln.OwnSet() = m.Regeln.MatchSet();
        m.Regeln.SetMatchMode(false);
    }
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
    EXPECT_GT(a.log.size(), 1000);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.totals, b.totals);
    EXPECT_EQ(a.games, 12);
    const MatchRun c = PlayLogged(4712, 4);
    EXPECT_NE(a.log, c.log);
}

TEST(Replay, TheHiddenLogNeitherKeepsLinesNorChangesThePlay)
{
    const MatchRun shown = PlayLogged(99, 3);
    const MatchRun hidden = PlayLogged(99, 3, QString(), false);
    EXPECT_TRUE(hidden.log.isEmpty());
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
    EXPECT_TRUE(m.Table.Log.Lines().contains(QStringLiteral("Spieler %1 ist dran").arg(m.Engine.CurrentSeat)));
}

TEST(Replay, TheDemonstrationLeavesTheOwnSeatsAlone)
{
    DemoMatch m;
    const TDlgTeilnehmer::SeatSet own = m.Teilnehmer.OwnSet();
    m.Random.SetSeed(8);
    m.Engine.GameMode = TZZEngine::Alone;
    m.Engine.Players = 4;
    m.Engine.PrepareMatch();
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
    ZZRandom pick;
    pick.SetSeed(2024);
    for (int round = 0; round < 60; ++round) {
        QString text;
        const int ranges[7] = {4, 3, 3, 3, 3, 4, 3};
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
        m.Play(2 + round % 3, 0);
        for (int turn = 0; turn < 3000 && m.Table.TimerPending(); ++turn) {
            m.Continue(1);
            int cards = 0;
            for (const TZZKartenStapel &s : m.Engine.Stacks)
                cards += s.Count();
            ASSERT_EQ(cards, 32) << text.toStdString() << " turn " << turn;
            if (m.Engine.Phase == 2) {
                ASSERT_FALSE(m.Engine.Hand(m.Engine.CurrentSeat).Empty()) << text.toStdString();
            }
        }
    }
}

// A table without a window leaves out layouts that are overwritten before a
// deal or a refill ends; every card must still end each turn as it does on a
// table that follows every layout.
TEST(Replay, LeftOutLayoutsEndWithTheSameCards)
{
    for (const char *rules : {"", "5,2,1,1,0,0,0,11001110101000", "4,2,1,1,1,3,0,10011110100110"}) {
        DemoMatch skipping, following;
        following.Table.FollowLayout = true;
        for (DemoMatch *m : {&skipping, &following}) {
            if (*rules) {
                ASSERT_TRUE(m->Regeln.FromText(QString::fromLatin1(rules)));
                m->Regeln.OwnSet() = m->Regeln.MatchSet();
                m->Regeln.SetMatchMode(false);
            }
            m->Random.SetSeed(606);
            m->Play(3, 0);
        }
        int refills = 0;
        for (int turn = 0; turn < 2000 && skipping.Table.TimerPending(); ++turn) {
            const int before = skipping.Engine.DrawPile().Count();
            skipping.Continue(1);
            following.Continue(1);
            refills += skipping.Engine.DrawPile().Count() > before + 1;
            for (int i = 0; i < CardTable::size(); ++i) {
                const TZZKarte &a = skipping.Engine.Cards[i], &b = following.Engine.Cards[i];
                ASSERT_EQ(std::make_tuple(a.Left, a.Top, a.StackingOrder, a.FaceDown, a.Enabled),
                          std::make_tuple(b.Left, b.Top, b.StackingOrder, b.FaceDown, b.Enabled))
                    << rules << " turn " << turn << " card " << i;
            }
        }
        EXPECT_GT(refills, 3) << "the draw pile was refilled";
    }
}

} // namespace
