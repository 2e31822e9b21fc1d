// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine tells a table of each move: who did what, once, in order.
#include "EngineFixture.h"

#include <string>

namespace
{

// Flattens a report to text so that a failed comparison shows the whole move: "Laid 1 2/1 n0 r0"
// is seat 1 laying suit 2, value 1, with count 0 and reason 0.
std::string Str(const TableMove &m)
{
    // Indexed by the number of the kind, so the names must stand in the order of the enum and a
    // new kind needs its name at its own index.
    static const char *const kinds[] = {"Dealt",  "Laid",   "LaidDrawn", "Drew",     "SatOut",
                                        "Passed", "Wished", "Runde",     "Finished", "GameWon"};
    return std::string(kinds[m.kind]) + " " + std::to_string(m.seat) + " " + std::to_string(m.suit) + "/" +
           std::to_string(m.value) + " n" + std::to_string(m.count) + " r" + std::to_string(m.reason);
}

struct MoveReportTest : EngineFixture {
    FixedComputer computer;
    void SetUp() override { engine.SetComputerPlayer(&computer); }
    void Click(C c) { engine.KarteGeklickt(CardIndex(c.suit, c.value)); }
    void Play(C c) { engine.PlayCard(c.suit, c.value); }
    void Draw()
    {
        // MoveDraw asks ExecuteMove for a draw by the seat on turn, so the seat must be right
        // before the call.
        engine.MoveKind = TZZEngine::MoveDraw;
        engine.ExecuteMove();
    }
    std::vector<std::string> Moves() const
    {
        std::vector<std::string> out;
        for (const TableMove &m : table.Moves)
            out.push_back(Str(m));
        return out;
    }
};

TEST_F(MoveReportTest, LaysPenaltyDrawsAndTheSkipOfAnAchtAreToldWithSeatAndCard)
{
    Int(TDlgRegeln::AchtRegelOpt, 1); // the Acht makes the next seat sit out
    Lay(3, {{{Herz, Sieben}, {Pik, Zehn}}, {{Karo, Neun}, {Kreuz, As}}, {{Herz, Acht}, {Pik, Koenig}}}, {Herz, Zehn});
    Click({Herz, Sieben}); // seat 2 must draw 2 or answer
    ASSERT_EQ(engine.CurrentSeat, 2);
    Draw(); // one drawn, one more for the penalty: told as one move
    ASSERT_EQ(engine.CurrentSeat, 3);
    // The penalty is paid, so the Herz Acht needs only to fit the Herz Sieben. Of three seats, 1
    // would follow 3 and is skipped.
    Play({Herz, Acht}); // seat 1 sits out, seat 2 is next
    EXPECT_EQ(engine.CurrentSeat, 2);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Laid 1 2/1 n0 r0", "Drew 2 0/0 n2 r0", "Laid 3 2/2 n0 r0",
                                                 "SatOut 1 0/0 n0 r8"}));
}

TEST_F(MoveReportTest, PassesSayWhy)
{
    struct Case {
        int ruleState;
        // The first two reasons equal the rule state in force; the last passes in state 0 because
        // nothing can be drawn.
        bool emptyDrawPile;
        int reason;
    } cases[] = {{8, false, 8}, {6, false, 6}, {0, true, 0}};
    for (const Case &c : cases) {
        Flag(TDlgRegeln::AchtWeitergebenFlag, true);
        Lay(2, {{{Pik, Zehn}, {Kreuz, Neun}}, {{Karo, Neun}}}, {Herz, Acht}, 1, c.ruleState);
        if (c.emptyDrawPile)
            EmptyDrawPile();
        // Drops what the setup recorded, so that the pass must be the only move.
        table.ClearRecords();
        engine.Aussetzen();
        EXPECT_EQ(Moves(), std::vector<std::string>{"Passed 1 0/0 n0 r" + std::to_string(c.reason)})
            << c.ruleState;
        engine.EndSession();
    }
}

TEST_F(MoveReportTest, AWishTheLastCardAndTheGamesEndFollowTheLay)
{
    // Queued before the click because the suit dialog opens within it; Pik comes back as the 3 in
    // the Wished line.
    table.SuitAnswers = {Pik};
    Lay(2, {{{Kreuz, Bube}, {Herz, Neun}}, {{Karo, Neun}, {Kreuz, As}}}, {Kreuz, Zehn});
    Click({Kreuz, Bube});
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Laid 1 4/5 n0 r0", "Wished 1 3/0 n0 r0"}));
    engine.EndSession();

    // Of two seats, one holding cards is left: the single game ends, the next one begins.
    Lay(2, {{{Kreuz, Neun}}, {{Karo, Neun}, {Kreuz, As}}}, {Kreuz, Zehn});
    Click({Kreuz, Neun});
    const std::vector<std::string> moves = Moves();
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + 3),
              (std::vector<std::string>{"Laid 1 4/3 n0 r0", "Finished 1 0/0 n1 r0", "GameWon 1 0/0 n1 r0"}));
    // Only kind and seat of the new deal are compared; its card and count stay open.
    EXPECT_EQ(moves[3].substr(0, 8), "Dealt 2 ");
}

TEST_F(MoveReportTest, TheRundeIsToldAfterTheCardThatStartsIt)
{
    Flag(TDlgRegeln::RundeFlag, true);
    // The second Zehn is needed: a Runde is refused when the laid card has no partner in the hand.
    Lay(2, {{{Herz, Zehn}, {Pik, Zehn}, {Kreuz, Neun}}, {{Karo, Neun}}}, {Herz, Koenig});
    engine.BtnRundeClick(true);
    Click({Herz, Zehn});
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Laid 1 2/4 n0 r0", "Runde 1 2/4 n0 r0"}));
}

} // namespace
