// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TZZKartenStapel.h"

#include "platform/ZZRandom.h"

#include <cstring>
#include <utility>

void TZZKartenStapel::FillWithDeck()
{
    for (int i = 0; i < CardTable::size() && count_ < kRoom; ++i) {
        TZZKarte &card = (*cards_)[i];
        card.Visible = true;
        card.Owner = owner_;
        card.SetFaceDown(FaceDown);
        card.SetEnabled(Enabled);
        list_[count_++] = &card;
    }
    sortedBy_ = -1;
    Arrange();
}

int TZZKartenStapel::SortInLast()
{
    const int n = count_;
    if (!Sorted || n < 2)
        return n - 1;
    TZZKarte *last = list_[n - 1];
    // Sort keys: suit then value, or value then suit.
    const bool bySuit = SortBySuit;
    const auto key = [bySuit](const TZZKarte &c) { return bySuit ? c.Suit * 16 + c.Value : c.Value * 16 + c.Suit; };
    const int lastKey = key(*last);
    const int8_t by = bySuit ? 1 : 0;
    if (n == 2 || sortedBy_ == by) {
        // The cards below are sorted by this key: from the top down, each
        // one after the new card moves up a place, so only those are touched.
        int at = n - 1;
        for (; at > 0 && lastKey < key(*list_[at - 1]); --at)
            list_[at] = list_[at - 1];
        list_[at] = last;
        sortedBy_ = by;
        return at;
    }
    // Sorted by the other key or not at all (the key changed, or the deck
    // came in): the card goes before the first one with a higher key, and
    // the order stays unknown.
    sortedBy_ = -1;
    for (int i = 0; i < n - 1; ++i) {
        if (lastKey < key(*list_[i])) {
            // A hand holds a few cards: moving them one by one beats a call.
            TZZKarte *moving = last;
            for (int j = i; j < n; ++j)
                std::swap(moving, list_[j]);
            return i;
        }
    }
    return n - 1;
}

void TZZKartenStapel::SetOwner(TableInterface *owner)
{
    owner_ = owner;
    if (owner && stale_)
        LayOut(0);
}

void TZZKartenStapel::Arrange()
{
    SortInLast();
    LayOut(0);
}

void TZZKartenStapel::LayOutPlaced(int from)
{
    const int n = count_;
    if (from == 0)
        stale_ = false;
    if (from >= n)
        return;
    // Each card goes to its place and in front of all others, bottom first:
    // a pile puts every card on the anchor, a fan steps 16 pixels from
    // anchor - 8 (n - 1); any other layout leaves the places alone.
    int left = X, top = Y, stepX = 0, stepY = 0;
    const bool placed = Layout == Pile || IsFan();
    if (Layout == HorizontalFan) {
        left = X - 8 * n + 8 + 16 * from;
        stepX = 16;
    } else if (Layout == VerticalFan) {
        top = Y - 8 * n + 8 + 16 * from;
        stepY = 16;
    }
    TZZKarte *const *const list = list_.data() + from;
    const int count = n - from;
    uint32_t front = cards_ ? cards_->ReserveFront(count) : 0;
    for (int i = 0; i < count; ++i, left += stepX, top += stepY) {
        TZZKarte *card = list[i];
        if (placed) {
            card->Left = left;
            card->Top = top;
        }
        if (cards_)
            card->StackingOrder = front++;
    }
    owner_->CardsArranged(list, count);
}

void TZZKartenStapel::Put(TZZKarte &card)
{
    if (owner_) {
        PutInPlace(card);
        return;
    }
    // Nobody reads the places: the card is only taken in. With the placing
    // steps kept apart, this path saves no registers; a card without an
    // owner (as a rule here) takes its face and state without a test.
    if (card.Owner) {
        card.SetFaceDown(FaceDown);
        card.SetEnabled(Enabled);
    } else {
        card.FaceDown = FaceDown;
        card.Enabled = Enabled;
    }
    if (count_ < kRoom)
        list_[count_++] = &card;
    stale_ = true;
    if (Sorted)
        SortInLast();
}

void TZZKartenStapel::PutInPlace(TZZKarte &card)
{
    card.SetFaceDown(FaceDown);
    card.MoveTo(X, Y);
    card.SetEnabled(Enabled);
    if (count_ < kRoom)
        list_[count_++] = &card;
    const int at = Sorted ? SortInLast() : count_ - 1;
    // MoveTo has put a card that stays on top of a pile in place and in front.
    if (IsFan())
        LayOut(0);
    else if (at < count_ - 1)
        LayOut(at);
}

void TZZKartenStapel::TakeTo(int position, TZZKartenStapel &target)
{
    if (count_ == 0)
        return;
    const int pos = Clamp(position);
    TZZKarte &card = *list_[pos - 1];
    target.Put(card);
    // A hand holds a few cards: blocks of four pointers beat a call.
    for (int i = pos - 1; i < count_ - 1; i += 4) {
        TZZKarte *block[4];
        std::memcpy(block, &list_[i + 1], sizeof block);
        std::memcpy(&list_[i], block, sizeof block);
    }
    --count_;
    if (IsFan())
        LayOut(0);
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
    // The generator runs on a copy written back at the end: the byte stores
    // could alias its seed, which would be reloaded and stored at each step.
    ZZRandom draws = random;
    for (int k = 0; k < 100; ++k) {
        const uint32_t r = draws.Draw(n);
        const uint8_t moved = order[r];
        uint8_t block[16];
        std::memcpy(block, order + r + 1, 16);
        std::memcpy(order + r, block, 16);
        std::memcpy(block, order + r + 17, 16);
        std::memcpy(order + r + 16, block, 16);
        order[n - 1] = moved;
    }
    random = draws;
    const auto before = list_;
    for (uint32_t i = 0; i < n; ++i)
        list_[i] = before[order[i]];
    sortedBy_ = -1;
    Arrange();
}

int TZZKartenStapel::Find(int suit, int value) const
{
    for (int i = count_ - 1; i >= 0; --i)
        if (list_[i]->Suit == suit && list_[i]->Value == value)
            return i + 1;
    return -1;
}
