// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The message box of a refused card: its text names what is asked where the
// rule's text says it only in general, and it opens where it hides neither
// the discard pile nor the person's hand.
namespace RefusalBox
{

// "Farbe oder Wert bedienen oder ziehen." becomes "Herz oder Zehn bedienen
// oder ziehen.", the Runde's " Kartenwert bedienen oder ziehen." becomes
// "Zehn bedienen oder ziehen."; every other text stays as it is, as does
// any text while no top card is known (empty names).
QString Named(const QString &text, const QString &topSuit, const QString &topValue);
// The name of a value 1 (Sieben) ... 8 (As), pictures as placeholders ("#D#") for the names in force.
QString ValueText(int value);

// The top left corner (global) for a box of the given size: inside the
// screen, outside every rectangle of keepFree, as near the table's upper
// middle as possible; the screen's top left corner when nothing fits.
QPoint Place(QSize box, const QRect &table, const QList<QRect> &keepFree, const QRect &screen);

} // namespace RefusalBox
