// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableWords.h"

#include "engine/TZZKarte.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"

namespace TableWords
{

namespace
{

// Turns the numbers of suits, values, moves and rule states into the German texts shown to the
// player. MoveLine picks a phrase by the kind of move, Says joins the mover's name to the fitting
// verb form, and CardName supplies the card. RuleTextWithAmount swaps the engine's general rule
// text for one with the amount from PenaltyCards. No state is kept between calls.
const char *const kPlainValues[4] = {"Sieben", "Acht", "Neun", "Zehn"};

// A verb in the third person and for "Du".
struct Verb {
    const char *third, *you;
};
const Verb kZieht{"zieht", "ziehst"};
const Verb kZiehtUndLegt{"zieht und legt", "ziehst und legst"};
const Verb kSetztAus{"setzt aus (Acht)", "setzt aus (Acht)"};
const Verb kLegtNichtNochmal{"legt nicht nochmal", "legst nicht nochmal"};
const Verb kPasst{"passt (nichts zu ziehen)", "passt (nichts zu ziehen)"};
const Verb kWuenscht{"wünscht", "wünschst"};
const Verb kIstFertig{"ist fertig", "bist fertig"};
const Verb kGewinnt{"gewinnt", "gewinnst"};

QString Says(const Mover &mover, const Verb &verb)
{
    // The verbs are UTF-8 bytes; read as Latin-1, the umlaut of "wünscht" would become two
    // characters.
    return mover.name + QLatin1Char(' ') + QString::fromUtf8(mover.you ? verb.you : verb.third);
}

} // namespace

CardNames CardNames::From(TDlgAllgemein &allgemein)
{
    CardNames names;
    // Index 0 stays empty; MoveLine falls back on it for a wish without a valid suit.
    for (int suit = 1; suit <= 4; ++suit)
        names.suits[suit] = allgemein.CurrentSuitName(suit);
    names.kind = allgemein.CardLibraryKind();
    return names;
}

QString ValueName(const CardNames &names, int value)
{
    if (value >= 1 && value <= 4)
        return QLatin1String(kPlainValues[value - 1]);
    return TDlgAllgemein::PictureName(names.kind, value);
}

QString CardName(const CardNames &names, int suit, int value)
{
    // Checked before the lookup, as suits has only the indexes 0 to 4.
    if (suit < 1 || suit > 4 || value < 1 || value > 8)
        return QString();
    return names.suits[suit] + QLatin1Char(' ') + ValueName(names, value);
}

QString ShortName(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    // After trimming, a blank can't be at 0; -1 means a single word or an empty name, which is
    // returned whole.
    return blank > 0 ? trimmed.left(blank) : trimmed;
}

QString MoveLine(const TableMove &move, const Mover &mover, const CardNames &names)
{
    const QString card = CardName(names, move.suit, move.value);
    switch (move.kind) {
    case TableMove::Dealt:
        // The number goes in first, so a percent sign in a suit's name can't be taken for a
        // marker.
        return QStringLiteral("Spiel %1 beginnt: %2").arg(move.count).arg(card);
    case TableMove::Laid:
        return mover.name + QStringLiteral(": ") + card;
    case TableMove::LaidDrawn:
        return Says(mover, kZiehtUndLegt) + QLatin1Char(' ') + card;
    case TableMove::Drew:
        return Says(mover, kZieht) + QLatin1Char(' ') + QString::number(move.count);
    case TableMove::SatOut:
        return Says(mover, kSetztAus);
    case TableMove::Passed:
        // Reason 8 reads like sitting out and 6 as not laying again; any other reason says there
        // was nothing to draw.
        return Says(mover, move.reason == 8 ? kSetztAus : move.reason == 6 ? kLegtNichtNochmal : kPasst);
    case TableMove::Wished:
        return Says(mover, kWuenscht) + QLatin1Char(' ') + names.suits[move.suit >= 1 && move.suit <= 4 ? move.suit : 0];
    case TableMove::Runde:
        return QStringLiteral("Runde!");
    case TableMove::Finished:
        return Says(mover, kIstFertig) + QStringLiteral(" (Platz %1)").arg(move.count);
    case TableMove::GameWon:
        return QStringLiteral("Spiel %1: ").arg(move.count) + Says(mover, kGewinnt);
    }
    return QString();
}

// The state itself counts the stacked penalties. State 16 is the third step of its range: 2 * 3 =
// 6 cards when siebenZiehen is 2, otherwise 3. State 11 is the second step of the other range, 3 *
// 2 = 6, and state 9 is a flat 3.
int PenaltyCards(int ruleState, int siebenZiehen)
{
    if (ruleState >= 14 && ruleState <= 17)
        return (siebenZiehen == 2 ? 2 : 1) * (ruleState - 13);
    if (ruleState >= 10 && ruleState <= 13)
        return 3 * (ruleState - 9);
    return ruleState == 9 ? 3 : 0;
}

QString RuleTextWithAmount(const QString &plain, int ruleState, const TDlgRegeln &regeln, int topValue,
                           const CardNames &names)
{
    // Only the text of the state in force is said anew ("Partie beendet." stays).
    const bool ofState = (ruleState == 8 && plain == QLatin1String(" Acht bedienen")) ||
                         (ruleState >= 9 && ruleState <= 17 && plain == QLatin1String(" Ziehen")) ||
                         (ruleState >= 18 && ruleState <= 22 && plain == QLatin1String("  Kartenwert bedienen"));
    // The comparison is exact, leading blanks included (two before "Kartenwert"), so a changed
    // wording in the engine would come back here unaltered.
    if (!ofState)
        return plain;
    if (ruleState == 8)
        return QStringLiteral(" Acht bedienen oder aussetzen");
    if (ruleState >= 18 && ruleState <= 22)
        return QLatin1Char(' ') + ValueName(names, topValue) + QStringLiteral(" bedienen");
    // Only states 9 to 17 get this far; the others have returned above, which is why the tests
    // below need no upper bound for a Sieben.
    const int cards = PenaltyCards(ruleState, regeln.SiebenZiehen());
    // A Sieben that asks only for drawn cards leaves the amount open.
    if (cards == 0 || (ruleState >= 14 && regeln.SiebenNurGezogene()))
        return plain;
    // The singular occurs only in state 14 when siebenZiehen is not 2.
    const QString amount = cards == 1 ? QStringLiteral("1 Karte") : QStringLiteral("%1 Karten").arg(cards);
    // Where the penalty may be passed on, the card that does it is named too.
    const bool sieben = ruleState >= 14, dame = ruleState >= 10 && ruleState <= 13;
    // State 11 with passing on allowed names the Dame and "6 Karten ziehen". State 9 belongs to
    // neither group and ends as " Ziehen: 3 Karten".
    if ((sieben && regeln.SiebenWeitergeben()) || (dame && regeln.DameWeitergeben()))
        return QLatin1Char(' ') + ValueName(names, sieben ? Sieben : Dame) + QStringLiteral(" bedienen oder ") + amount +
               QStringLiteral(" ziehen");
    return QStringLiteral(" Ziehen: ") + amount;
}

QString SeatCaption(const QString &name, int cards)
{
    return QStringLiteral("%1 (%2)").arg(name).arg(cards);
}

} // namespace TableWords
