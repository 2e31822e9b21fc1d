#include "engine/TZZKartenStapel.h"

#include "platform/ZZRandom.h"

#include <cstring>

void TZZKartenStapel::FillWithDeck()
{
    for (int i = 0; i < CardTable::size() && count_ < int(list_.size()); ++i) {
        TZZKarte &card = (*cards_)[i];
        card.Visible = true;
        card.Owner = Owner;
        card.SetFaceDown(FaceDown);
        card.SetEnabled(Enabled);
        list_[count_++] = &card;
    }
    Arrange();
}

void TZZKartenStapel::Arrange()
{
    const int n = count_;
    if (Sorted && n > 1) {
        TZZKarte *last = list_[n - 1];
        for (int i = 0; i < n - 1; ++i) {
            if (Before(*last, *list_[i])) {
                for (int j = n - 1; j > i; --j)
                    list_[j] = list_[j - 1];
                list_[i] = last;
                break;
            }
        }
    }
    if (n == 0)
        return;
    // Each card goes to its place and in front of all others, bottom first:
    // a pile puts every card on the anchor, a fan steps 16 pixels from
    // anchor - 8 (n - 1); any other layout leaves the places alone.
    int left = X, top = Y, stepX = 0, stepY = 0;
    const bool placed = Layout == Pile || Layout == HorizontalFan || Layout == VerticalFan;
    if (Layout == HorizontalFan) {
        left = X - 8 * n + 8;
        stepX = 16;
    } else if (Layout == VerticalFan) {
        top = Y - 8 * n + 8;
        stepY = 16;
    }
    TZZKarte *const *const list = list_.data();
    if (cards_) {
        uint32_t front = cards_->ReserveFront(n);
        if (Layout == Pile) {
            // The common case (draw and discard piles): one place for all.
            for (TZZKarte *const *card = list, *const *end = list + n; card != end; ++card) {
                (*card)->Left = left;
                (*card)->Top = top;
                (*card)->StackingOrder = front++;
            }
        } else if (placed) {
            for (int i = 0; i < n; ++i, left += stepX, top += stepY) {
                TZZKarte *card = list[i];
                card->Left = left;
                card->Top = top;
                card->StackingOrder = front++;
            }
        } else {
            for (int i = 0; i < n; ++i)
                list[i]->StackingOrder = front++;
        }
    } else if (placed) {
        for (int i = 0; i < n; ++i, left += stepX, top += stepY) {
            list[i]->Left = left;
            list[i]->Top = top;
        }
    }
    if (Owner)
        Owner->CardsArranged(list, n);
}

void TZZKartenStapel::ArrangeNowOrLater(bool now)
{
    if (now || Sorted)
        Arrange();
    else if (cards_ && count_ > 0)
        cards_->ReserveFront(count_);
}

void TZZKartenStapel::PutCard(TZZKarte &card, bool arrange)
{
    card.SetFaceDown(FaceDown);
    card.MoveTo(X, Y);
    card.SetEnabled(Enabled);
    if (count_ < int(list_.size()))
        list_[count_++] = &card;
    ArrangeNowOrLater(arrange);
}

void TZZKartenStapel::Put(TZZKarte &card)
{
    PutCard(card, true);
}

void TZZKartenStapel::TakeTo(int position, TZZKartenStapel &target)
{
    TakeTo(position, target, 0);
}

void TZZKartenStapel::TakeTo(int position, TZZKartenStapel &target, int later)
{
    if (count_ == 0)
        return;
    const int pos = Clamp(position);
    TZZKarte &card = *list_[pos - 1];
    target.PutCard(card, !(later & Target));
    for (int i = pos - 1; i < count_ - 1; ++i)
        list_[i] = list_[i + 1];
    --count_;
    ArrangeNowOrLater(!(later & Source));
}

void TZZKartenStapel::Shuffle(ZZRandom &random)
{
    if (count_ == 0)
        return;
    // The moves run on the list positions as bytes. Closing the gap behind
    // the drawn position is two fixed 16-byte copies, whatever the count;
    // the room up to 64 takes what they carry past the end.
    const uint32_t n = uint32_t(count_);
    uint8_t order[64] = {};
    for (uint32_t i = 0; i < n; ++i)
        order[i] = uint8_t(i);
    for (int k = 0; k < 100; ++k) {
        const uint32_t r = random.Draw(n);
        const uint8_t moved = order[r];
        uint8_t block[16];
        std::memcpy(block, order + r + 1, 16);
        std::memcpy(order + r, block, 16);
        std::memcpy(block, order + r + 17, 16);
        std::memcpy(order + r + 16, block, 16);
        order[n - 1] = moved;
    }
    const std::array<TZZKarte *, 32> before = list_;
    for (uint32_t i = 0; i < n; ++i)
        list_[i] = before[order[i]];
    Arrange();
}

int TZZKartenStapel::Find(int suit, int value) const
{
    for (int i = count_ - 1; i >= 0; --i)
        if (list_[i]->Suit == suit && list_[i]->Value == value)
            return i + 1;
    return -1;
}
