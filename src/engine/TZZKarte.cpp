#include "engine/TZZKarte.h"

#include "engine/TableInterface.h"

void TZZKarte::SetFaceDown(bool faceDown)
{
    if (faceDown == FaceDown)
        return;
    FaceDown = faceDown;
    if (Owner)
        Owner->CardChanged(*this);
}

void TZZKarte::SetEnabled(bool enabled)
{
    if (enabled == Enabled)
        return;
    Enabled = enabled;
    if (Owner)
        Owner->CardChanged(*this);
}

void TZZKarte::BringToFront()
{
    if (table_)
        StackingOrder = table_->NextFront();
}

void TZZKarte::MoveTo(int x, int y)
{
    BringToFront();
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
