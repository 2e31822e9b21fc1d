// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TableInterface.h"

#include <QString>

#include <array>

class TDlgAllgemein;
class TDlgRegeln;

// The words the table uses to tell the person what happens: card names, the
// lines of the move list, the rule in force with its amount. Plain functions
// of what they are given, so they can be checked without a window.
namespace TableWords
{

// The names in force: the four suits (index 1 ... 4) and the kind of the card
// pictures (0 French, 1 German: "Unter", "Ober").
struct CardNames {
    std::array<QString, 5> suits{QString(), QStringLiteral("Karo"), QStringLiteral("Herz"), QStringLiteral("Pik"),
                                 QStringLiteral("Kreuz")};
    int kind = 0;
    static CardNames From(TDlgAllgemein &allgemein);
};

// "Sieben" ... "As" (with German pictures "Unter", "Ober"); empty outside 1 ... 8.
QString ValueName(const CardNames &names, int value);
// "Herz König".
QString CardName(const CardNames &names, int suit, int value);

// Who moved: the seat's first name, or "Du" for the person at this machine.
struct Mover {
    QString name;
    bool you = false;
};
// The first word of a seat's name ("Ernst" of "Ernst D. Lebens").
QString ShortName(const QString &name);

// One line of the move list: "Ernst: Herz König", "Lotte zieht 2",
// "Du setzt aus (Acht)", "Mona wünscht Pik", "Runde!", "Spiel 3: Lotte gewinnt".
QString MoveLine(const TableMove &move, const Mover &mover, const CardNames &names);

// Cards a pending penalty makes the seat on turn draw; 0 when none is pending.
int PenaltyCards(int ruleState, int siebenZiehen);
// The engine's rule text of the status bar said with its amount, after one
// leading blank: "Ziehen: 6 Karten", "Zehn bedienen", "Acht bedienen oder
// aussetzen". Any other text comes back as it is.
QString RuleTextWithAmount(const QString &plain, int ruleState, const TDlgRegeln &regeln, int topValue,
                           const CardNames &names);

// "Ernst D. Lebens (13)".
QString SeatCaption(const QString &name, int cards);

} // namespace TableWords
