// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineFixture.h"
#include "players/TZZComputerPlayer.h"

#include <map>
#include <set>

namespace
{

using ScoreMap = std::map<std::pair<int, int>, int>;

// The computer player is bound to the fixture's engine and scores whatever seat is current there,
// so Lay has to set up a position before Scores or ComputerMove is called.
struct ComputerPlayerTest : EngineFixture {
    TZZComputerPlayer computer{engine};
    void SetUp() override { engine.SetComputerPlayer(&computer); }
    // Seats count from 1 but the seat set is indexed from 0, so seat 2 is entry 1.
    void Kind(int seat, ParticipantKind kind) { teilnehmer.OwnSet()[seat - 1].kind = kind; }
    // Scores of the current seat's candidates by card.
    ScoreMap Scores()
    {
        TZZComputerPlayer::Candidates c;
        computer.ScoreCandidates(c);
        ScoreMap scores;
        // Only the first count entries are read. Keying by suit and value loses nothing, since a
        // hand holds no card twice.
        for (int i = 0; i < c.count; ++i)
            scores[{c.list[i].Suit, c.list[i].Value}] = c.list[i].Score;
        return scores;
    }
};

TEST_F(ComputerPlayerTest, EinfachPrefersTheNeunThatMayLayAgain)
{
    Kind(2, KindEinfach);
    Lay(2, {{{Pik, Acht}}, {{Herz, Neun}, {Herz, Zehn}, {Kreuz, As}}}, {Herz, Sieben}, 2);
    // The maps are compared whole, so this also proves that Kreuz As, which matches neither Herz
    // nor Sieben, is no candidate.
    EXPECT_EQ(Scores(), (ScoreMap{{{Herz, Neun}, 300}, {{Herz, Zehn}, 200}}));
    computer.ComputerMove();
    EXPECT_EQ(Top().value, Neun);
}

TEST_F(ComputerPlayerTest, TaktischCountsSuitValueEffectAndPoints)
{
    table.Log.SetShown(true);
    Lay(2, {{{Pik, Acht}}, {{Herz, Sieben}, {Herz, Neun}, {Herz, Dame}, {Pik, Zehn}}}, {Herz, Zehn}, 2);
    // Three Herz cards give each of them 300 and the single Pik Zehn gets 100. The Neun's 503 is
    // 300 + 200 + 3, which is 100 more than the 403 it has in the next test with its rule switched
    // off.
    EXPECT_EQ(Scores(),
              (ScoreMap{{{Herz, Sieben}, 351}, {{Herz, Neun}, 503}, {{Herz, Dame}, 405}, {{Pik, Zehn}, 204}}));
    // Scores has already run the scoring with the log shown, so the log is emptied to make index 0
    // the first line of the move itself.
    table.Log.Clear();
    computer.ComputerMove();
    EXPECT_EQ(Top().value, Neun);
    const QStringList &log = table.Log.Lines();
    // Four hand lines, four score lines and the choice make nine. This has to be a fatal check
    // because the lines below index up to 8.
    ASSERT_GE(log.size(), 9);
    EXPECT_EQ(log[0], QStringLiteral("er hat: Herz  Sieben "));
    EXPECT_EQ(log[4], QStringLiteral("Bewertung von Herz  Sieben :351 "));
    EXPECT_EQ(log[8], QStringLiteral("Ausgesucht: Herz  Neun   "));
}

TEST_F(ComputerPlayerTest, DameMitKoenigShiftsTheTaktischScores)
{
    // With both Dame and König in hand the Dame rises to 505 and the König falls to 306, so the
    // Dame goes first and the König is kept. The Neun rule is off so that the Neun starts from a
    // plain 403.
    Int(TDlgRegeln::DameRegelOpt, 1);
    Int(TDlgRegeln::NeunRegelOpt, 0);
    Lay(2, {{{Pik, Acht}}, {{Herz, Neun}, {Herz, Dame}, {Herz, Koenig}, {Kreuz, Zehn}}}, {Herz, Zehn}, 2);
    // Without the rule: Neun 300+100+3, Dame 300+100+5, König 300+100+6, Zehn 100+100+4.
    EXPECT_EQ(Scores(), (ScoreMap{{{Herz, Neun}, 403 - 50},
                                  {{Herz, Dame}, 405 + 100},
                                  {{Herz, Koenig}, 406 - 100},
                                  {{Kreuz, Zehn}, 204 - 50}}));
}

TEST_F(ComputerPlayerTest, BubenAreKeptWhileTheyWish)
{
    // Kreuz Neun does not fit the Zehn but counts for the Kreuz Bube's suit.
    struct Case {
        // The two flags select the case; the numbers are the expected scores of both Buben and the
        // expected Candidates::best. Where aktiv is set, the cards held add nothing and both Buben
        // stay at 100 + 20.
        bool aktiv, aufBube;
        int kreuzBube, pikBube, best;
    } cases[] = {
        {true, false, 120, 120, 0},
        {true, true, 120, 120, 0},
        // Suit and value: Kreuz 2 + Buben 2 - itself; Pik 1 + 2 - 1. Then +100, +20.
        {false, false, 420, 320, 420},
        // Only the other cards of its suit: Kreuz Neun, none for Pik.
        {false, true, 220, 120, 220},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "aktiv " << k.aktiv << " aufBube " << k.aufBube);
        Flag(TDlgRegeln::BubeAktivFlag, k.aktiv);
        Flag(TDlgRegeln::BubeAufBubeFlag, k.aufBube);
        Lay(2, {{{Pik, Acht}}, {{Karo, Sieben}, {Kreuz, Neun}, {Kreuz, Bube}, {Pik, Bube}, {Karo, As}}}, {Herz, Zehn}, 2);
        EXPECT_EQ(Scores(), (ScoreMap{{{Kreuz, Bube}, k.kreuzBube}, {{Pik, Bube}, k.pikBube}}));
        // Scores returns only the list, so the candidates are scored again to read best. While the
        // Bube wishes, best stays 0 although the list holds scores of 120, so it is not simply the
        // list's maximum.
        TZZComputerPlayer::Candidates c;
        computer.ScoreCandidates(c);
        EXPECT_EQ(c.best, k.best) << "a wishing Bube does not make the best score";
        if (k.aktiv) {
            computer.ComputerMove();
            EXPECT_EQ(Top().suit, Pik) << "the first Bube in hand order (sorted: Pik before Kreuz)";
            // Karo Sieben and Karo As make two, against Kreuz Neun alone: the Kreuz Bube still in
            // hand does not count for its suit. RuleState then holds the wished suit.
            EXPECT_EQ(engine.RuleState, Karo) << "wished the suit it holds most";
        }
        // The next case lays a new table, so the session is closed here, after the top card and
        // RuleState have been read.
        engine.EndSession();
    }
}

TEST_F(ComputerPlayerTest, WithNothingToLayItDraws)
{
    table.Log.SetShown(true);
    Lay(2, {{{Pik, Acht}}, {{Karo, Sieben}, {Kreuz, Neun}}}, {Herz, Zehn}, 2);
    // Pik Dame matches neither Herz nor Zehn, so the drawn card stays in the hand and the turn
    // passes from seat 2 back to seat 1.
    NextDraw({Pik, Dame});
    computer.ComputerMove();
    EXPECT_TRUE(table.Log.Lines().contains(QStringLiteral("Ziehe")));
    EXPECT_TRUE(Holds(2, {Pik, Dame}));
    EXPECT_EQ(engine.CurrentSeat, 1);
}

TEST_F(ComputerPlayerTest, ADrawnCardThatFitsIsLaidWithRundeWhenItCan)
{
    Flag(TDlgRegeln::RundeFlag, true);
    Lay(2, {{{Pik, Acht}}, {{Karo, Sieben}, {Kreuz, Zehn}}}, {Herz, Acht}, 2);
    NextDraw({Herz, Zehn});
    computer.ComputerMove();
    EXPECT_EQ(Top().value, Zehn);
    // A Runde state is 18 plus the announcing seat, so 20 stands for seat 2. The drawn Herz Zehn
    // was laid, which leaves the two cards held before.
    EXPECT_EQ(engine.RuleState, 20);
    EXPECT_EQ(engine.Hand(2).Count(), 2);
}

TEST_F(ComputerPlayerTest, RundeIsAnnouncedForTheFirstCandidateRegardlessOfScores)
{
    Flag(TDlgRegeln::RundeFlag, true);
    Int(TDlgRegeln::AsRegelOpt, 1);
    Lay(2, {{{Pik, Acht}}, {{Karo, Zehn}, {Karo, Dame}, {Karo, As}, {Herz, Zehn}}}, {Karo, Koenig}, 2);
    // Establishes that the As would win on score; otherwise the Zehn on top would not show that
    // the scores were passed over.
    EXPECT_GT(Scores().at({Karo, As}), Scores().at({Karo, Zehn}));
    computer.ComputerMove();
    EXPECT_EQ(Top().suit, Karo);
    EXPECT_EQ(Top().value, Zehn) << "the As scores higher";
    EXPECT_EQ(engine.RuleState, 20);
    EXPECT_EQ(table.RundeCaption, QStringLiteral("&Runde")) << "armed without the caption";
}

// While an announcement is armed the cards are judged one by one in hand
// order: the first card it refuses disarms it, and the cards after that are
// judged without it.
TEST_F(ComputerPlayerTest, AnArmedAnnouncementIsDisarmedByTheFirstCardItRefuses)
{
    Flag(TDlgRegeln::RundeFlag, true);
    Int(TDlgRegeln::AsRegelOpt, 1);
    Lay(2, {{{Pik, Acht}}, {{Karo, Zehn}, {Herz, As}, {Pik, As}}}, {Karo, As}, 2);
    engine.ArmRunde();
    ASSERT_TRUE(engine.RundeArmed());
    std::set<std::pair<int, int>> candidates;
    // Scoring changes the engine here, as it can disarm the announcement. The candidates are
    // therefore collected in a single call; a second one would start disarmed and judge Herz As
    // differently.
    for (const auto &[card, score] : Scores())
        candidates.insert(card);
    EXPECT_EQ(candidates, (std::set<std::pair<int, int>>{{Karo, Zehn}, {Pik, As}})) << "Herz As refused, Pik As judged disarmed";
    EXPECT_FALSE(engine.RundeArmed());
}

TEST_F(ComputerPlayerTest, EqualBestScoresAreChosenAtRandom)
{
    std::set<int> chosen;
    // Both Zehnen fit by value and are equally good, while Pik Neun does not fit. Forty fixed
    // seeds give the tie enough draws to fall both ways and keep the result repeatable.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Lay(2, {{{Pik, Acht}}, {{Herz, Zehn}, {Kreuz, Zehn}, {Pik, Neun}}}, {Karo, Zehn}, 2);
        // Seeded after Lay, so the tie is drawn from the start of the seed's sequence whatever
        // laying the table used up.
        random.SetSeed(seed);
        computer.ComputerMove();
        chosen.insert(CardIndex(Top().suit, Top().value));
        engine.EndSession();
    }
    EXPECT_EQ(chosen, (std::set<int>{CardIndex(Herz, Zehn), CardIndex(Kreuz, Zehn)}));
}

TEST_F(ComputerPlayerTest, SuitChoiceFollowsTheMostCountingCards)
{
    std::set<int> wished;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Karo and Pik tie with two cards each and the Herz Bube counts for nothing, so over the
        // seeds both suits must turn up and Herz never.
        Lay(2, {{{Pik, Acht}}, {{Karo, Sieben}, {Karo, Neun}, {Pik, Zehn}, {Pik, Dame}, {Herz, Bube}}}, {Herz, Zehn},
            2);
        random.SetSeed(seed);
        wished.insert(computer.ChooseSuit());
        engine.EndSession();
    }
    EXPECT_EQ(wished, (std::set<int>{Karo, Pik}));

    wished.clear();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // With a lone Bube all four counters are zero, which makes a tie among all suits.
        Lay(2, {{{Pik, Acht}}, {{Herz, Bube}}}, {Herz, Zehn}, 2);
        random.SetSeed(seed);
        wished.insert(computer.ChooseSuit());
        engine.EndSession();
    }
    EXPECT_EQ(wished.size(), 4u) << "no counting card: any suit";
}

TEST_F(ComputerPlayerTest, SuitChoiceLogsEachCounterAsAScoreLine)
{
    table.Log.SetShown(true);
    Lay(2, {{{Pik, Acht}}, {{Karo, Sieben}, {Pik, Zehn}, {Pik, Dame}, {Pik, As}, {Herz, Bube}}}, {Herz, Zehn}, 2);
    table.Log.Clear();
    // Pik leads with three cards to one, so no tie is drawn and the test needs no seed.
    EXPECT_EQ(computer.ChooseSuit(), Pik);
    EXPECT_EQ(table.Log.Lines(), (QStringList{QStringLiteral("Bewertung von Karo  :1   "),
                                              QStringLiteral("Bewertung von Herz  :0   "),
                                              QStringLiteral("Bewertung von Pik   :3   "),
                                              QStringLiteral("Bewertung von Kreuz :0   "),
                                              QStringLiteral("Farbwahl: Pik   ")}));
}

} // namespace
