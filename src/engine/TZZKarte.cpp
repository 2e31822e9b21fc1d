// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TZZKarte.h"

#include "engine/TableInterface.h"

void TZZKarte::Changed()
{
    if (Owner)
        Owner->CardChanged(*this);
}

void TZZKarte::MoveTo(int x, int y)
{
    BringToFront();
    // The owner gets the target while Left and Top still hold the old position; CardChanged
    // follows once they are updated. Without an Owner the position still changes.
    if (Owner)
        Owner->MoveTo(*this, x, y);
    Left = x;
    Top = y;
    if (Owner)
        Owner->CardChanged(*this);
}

CardTable::CardTable(TableInterface *owner)
{
    for (int i = 0; i < size(); ++i)
        cards_[i] = TZZKarte(this, owner, uint8_t(SuitOfIndex(i)), uint8_t(ValueOfIndex(i)));
}
