// SPDX-License-Identifier: GPL-3.0-or-later
// The words the table tells the person, and the hint.
#include "../engine/EngineFixture.h"
#include "engine/TZZDebugLog.h"
#include "table/TableHint.h"
#include "table/TableWords.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace
{

using namespace TableWords;

TEST(TableWords, MoveLinesInPlainGerman)
{
    // The default names serve as the French deck. The German deck below starts its suit list with
    // an empty entry because suits count from 1; Pik thus reads Laub, and Kreuz reads Eichel.
    const CardNames french;
    CardNames german;
    german.kind = 1;
    german.suits = {QString(), QStringLiteral("Schell"), QStringLiteral("Herz"), QStringLiteral("Laub"),
                    QStringLiteral("Eichel")};
    // The flag marks the person at this table and selects the verb form: "Ernst zieht 2" but "Du
    // ziehst 6".
    const Mover ernst{QStringLiteral("Ernst"), false}, you{QStringLiteral("Du"), true};
    // A move is given as kind, seat, suit, rank, a number and a rule state, with the rest left at
    // their defaults. The number is the cards drawn, the place reached or the game, depending on
    // the kind: {Drew, 3, 0, 0, 2} reads "zieht 2". The rule state picks the wording of a pass: 8
    // gives "setzt aus (Acht)", 6 gives "legt nicht nochmal".
    struct Case {
        TableMove move;
        const Mover &mover;
        const CardNames &names;
        const char *line;
    } cases[] = {
        {{TableMove::Laid, 2, Herz, Koenig}, ernst, french, "Ernst: Herz König"},
        {{TableMove::Laid, 2, Pik, Dame}, ernst, german, "Ernst: Laub Ober"},
        {{TableMove::Drew, 3, 0, 0, 2}, ernst, french, "Ernst zieht 2"},
        {{TableMove::Drew, 1, 0, 0, 6}, you, french, "Du ziehst 6"},
        {{TableMove::SatOut, 1, 0, 0, 0, 8}, you, french, "Du setzt aus (Acht)"},
        {{TableMove::Passed, 1, 0, 0, 0, 8}, you, french, "Du setzt aus (Acht)"},
        {{TableMove::Passed, 2, 0, 0, 0, 6}, ernst, french, "Ernst legt nicht nochmal"},
        {{TableMove::Wished, 4, Pik}, ernst, french, "Ernst wünscht Pik"},
        {{TableMove::Wished, 1, Kreuz}, you, german, "Du wünschst Eichel"},
        {{TableMove::LaidDrawn, 1, Karo, Sieben}, you, french, "Du ziehst und legst Karo Sieben"},
        {{TableMove::Runde, 2, Herz, Zehn}, ernst, french, "Runde!"},
        {{TableMove::Finished, 1, 0, 0, 2}, you, french, "Du bist fertig (Platz 2)"},
        {{TableMove::GameWon, 2, 0, 0, 3}, ernst, french, "Spiel 3: Ernst gewinnt"},
        {{TableMove::Dealt, 2, Pik, Acht, 1}, ernst, french, "Spiel 1 beginnt: Pik Acht"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MoveLine(c.move, c.mover, c.names), QString::fromUtf8(c.line));
    // The leading blank is skipped and the name ends at the next blank, so the rest of the name is
    // dropped.
    EXPECT_EQ(ShortName(QStringLiteral(" Ernst D. Lebens")), QStringLiteral("Ernst"));
}

TEST(TableWords, TheRuleTextSaysTheAmount)
{
    TDlgRegeln regeln;
    const CardNames names;
    // For the Sieben the amount grows with the rule state and is multiplied by the cards set per
    // Sieben: state 14 with 1 gives 1 card, state 15 with 2 gives 2 * 2 = 4, state 16 with 2 gives
    // 3 * 2 = 6. Where the card may be passed on, the text offers answering it as well as drawing.
    struct Case {
        const char *plain;
        int ruleState;
        bool siebenWeiter, dameWeiter;
        int siebenZiehen, top;
        const char *text;
    } cases[] = {
        {" Ziehen", 16, false, false, 2, Sieben, " Ziehen: 6 Karten"},
        {" Ziehen", 14, false, false, 1, Sieben, " Ziehen: 1 Karte"},
        {" Ziehen", 15, true, false, 2, Sieben, " Sieben bedienen oder 4 Karten ziehen"},
        {" Ziehen", 11, false, true, 2, Dame, " Dame bedienen oder 6 Karten ziehen"},
        {" Ziehen", 9, false, false, 2, Koenig, " Ziehen: 3 Karten"},
        {"  Kartenwert bedienen", 19, false, false, 2, Zehn, " Zehn bedienen"},
        {" Acht bedienen", 8, false, false, 2, Acht, " Acht bedienen oder aussetzen"},
        // Texts that already say everything, or are not the rule's, stay.
        {" Herz bedienen", 2, false, false, 2, Bube, " Herz bedienen"},
        {" Partie beendet.", 15, false, false, 2, Sieben, " Partie beendet."},
    };
    for (const Case &c : cases) {
        // The rule object is shared by all cases, so each round sets all three options anew;
        // otherwise a case would inherit them from the one before.
        regeln.OwnSet().flags[TDlgRegeln::SiebenWeitergebenFlag] = c.siebenWeiter;
        regeln.OwnSet().flags[TDlgRegeln::DameWeitergebenFlag] = c.dameWeiter;
        regeln.OwnSet().ints[TDlgRegeln::SiebenZiehenOpt] = c.siebenZiehen;
        // The state alone doesn't decide: state 15 with a Sieben on top gives an amount for "
        // Ziehen" but leaves " Partie beendet." as it is.
        EXPECT_EQ(RuleTextWithAmount(QString::fromUtf8(c.plain), c.ruleState, regeln, c.top, names),
                  QString::fromUtf8(c.text))
            << c.ruleState;
    }
}

// The surface is declared before the hint because the hint's initialiser takes its address.
struct HintTest : EngineFixture {
    QWidget surface;
    TableHint hint{engine, &surface, nullptr};
};

TEST_F(HintTest, TheCardTheTaktischComputerWouldLayWithoutTouchingTheMatch)
{
    // Scores: Sieben 351, Neun 503, Dame 405, Pik Zehn 204.
    Lay(2, {{{Herz, Sieben}, {Herz, Neun}, {Herz, Dame}, {Pik, Zehn}}, {{Karo, As}}}, {Herz, Zehn});
    // The log drops lines while it is not shown. It is switched on so that the empty log below
    // proves that nothing was written, not just that nothing was kept.
    table.Log.SetShown(true);
    // The seed is taken before the advice, so any number drawn from the match's generator in
    // between would show up as a difference.
    const uint32_t seed = random.Seed();
    const TableHint::Advice advice = hint.Advise();
    EXPECT_EQ(advice.kind, TableHint::Advice::Card);
    // Neun has the highest of the scores listed above, 503, and so becomes the tip.
    EXPECT_EQ(hint.Text(advice), QStringLiteral("Tipp: Herz Neun"));
    EXPECT_EQ(random.Seed(), seed) << "the match's generator is left alone";
    EXPECT_TRUE(table.Log.Lines().isEmpty()) << "the hint writes no debug lines";
    // The result holds one bit per card, at the position given by CardIndex(). All four cards fit
    // on Herz Zehn: three by suit, Pik Zehn by rank.
    EXPECT_EQ(hint.PlayableCards(), (1u << CardIndex(Herz, Sieben)) | (1u << CardIndex(Herz, Neun)) |
                                        (1u << CardIndex(Herz, Dame)) | (1u << CardIndex(Pik, Zehn)));
}

TEST_F(HintTest, DrawOrPassWhenNoCardFitsAndNothingOutOfTurn)
{
    // Neither card in the hand fits Herz Zehn by suit or rank, so the rule state decides: 0 and 14
    // lead to drawing, 6 and 8 to sitting out. In state 14 the passing-on flag makes no
    // difference, as the hand holds no Sieben to pass on.
    struct Case {
        int ruleState;
        bool weitergeben;
        const char *text;
    } cases[] = {{0, true, "Tipp: ziehen"},      {8, true, "Tipp: aussetzen"},
                 {6, true, "Tipp: aussetzen"},   {14, false, "Tipp: ziehen"},
                 {14, true, "Tipp: ziehen"}};
    for (const Case &c : cases) {
        Flag(TDlgRegeln::SiebenWeitergebenFlag, c.weitergeben);
        Flag(TDlgRegeln::AchtWeitergebenFlag, true);
        // Pik Sieben would answer the Sieben only where it may be passed on.
        Lay(2, {{{Karo, Neun}, {Kreuz, Koenig}}, {{Karo, As}}}, {Herz, Zehn}, 1, c.ruleState);
        EXPECT_EQ(hint.Text(hint.Advise()), QString::fromUtf8(c.text)) << c.ruleState;
        // Each case lays out a match of its own, so the session is ended before the next Lay().
        engine.EndSession();
    }
    Lay(2, {{{Herz, Neun}}, {{Karo, As}}}, {Herz, Zehn}, 2);
    // The last argument of the Lay() above puts seat 2 on turn. Herz Neun would fit Herz Zehn, so
    // the refusal comes from the turn and not from the hand.
    EXPECT_EQ(hint.Advise().kind, TableHint::Advice::NotOnTurn);
    EXPECT_EQ(hint.PlayableCards(), 0u);
}

TEST_F(HintTest, AnArmedRundeIsJudgedWithoutBeingDisarmed)
{
    // The rule is switched on before the cards are laid out, and the Runde is then armed through
    // the button's handler.
    Flag(TDlgRegeln::RundeFlag, true);
    Lay(2, {{{Herz, Zehn}, {Pik, Zehn}, {Herz, Sieben}}, {{Karo, As}}}, {Herz, Koenig});
    engine.BtnRundeClick(true);
    ASSERT_TRUE(engine.RundeArmed());
    // The Sieben has an effect, so the armed Runde refuses it.
    EXPECT_EQ(hint.PlayableCards(), 1u << CardIndex(Herz, Zehn));
    // Pik Zehn is out as well, since it shares neither suit nor rank with Herz Koenig. One card
    // remains and has to be the tip.
    EXPECT_EQ(hint.Text(hint.Advise()), QStringLiteral("Tipp: Herz Zehn"));
    // This comes after both PlayableCards() and Advise(), so neither of them may have used up the
    // armed state.
    EXPECT_TRUE(engine.RundeArmed());
}

} // namespace
