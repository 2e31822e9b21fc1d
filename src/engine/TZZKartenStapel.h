// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TZZKarte.h"

#include <array>

// An ordered list of cards with a place on the table and the attributes every
// card takes on when it is put here. Position 1 is the bottom card, Count()
// the top card; 0 or any position outside the stack means the top card.
// The list has room for all 32 cards, so no operation allocates.
// Only a stack with an owner keeps the places and stacking orders of its
// cards: nothing else reads them. One without an owner lets them go stale
// and lays out all its cards when it gets an owner again.
class TZZKartenStapel
{
public:
    enum { Pile = 0, HorizontalFan = 1, VerticalFan = 2 };

    TZZKartenStapel() = default;
    TZZKartenStapel(CardTable *cards, TableInterface *owner, int x, int y) : X(x), Y(y), cards_(cards), owner_(owner)
    {
    }

    int X = 0;
    int Y = 0;
    int Layout = Pile;
    bool Sorted = false; // set when the stack is set up
    bool SortBySuit = true;
    bool FaceDown = false;
    bool Enabled = true;

    TableInterface *Owner() const { return owner_; }
    // The table told of the cards' places from now on; a stack that had
    // none lays out all its cards for it.
    void SetOwner(TableInterface *owner);

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Clear() { count_ = 0; }
    // Appends all 32 cards in index order, then arranges the stack.
    void FillWithDeck();
    // Sorts the last card in (when sorted) and places every card.
    void Arrange();
    // With an owner, Put and TakeTo lay out only the cards whose place changed: a fan moves
    // every card when its count changes, a pile only the card put on it and
    // those above it, and a card leaving a pile moves nobody. Piles lie
    // apart from every other stack, so leaving the cards under a new one
    // where they are shows the same table as bringing all of them forward.
    void Put(TZZKarte &card);
    void TakeTo(int position, TZZKartenStapel &target);
    // TakeTo(1, target) until one card is left, calling after(card) after
    // each card; the cards left behind close up once at the end. A card
    // leaving a pile moves nobody, so for a pile the table is told what the
    // single moves tell it; a fan lays out its last card once.
    template <typename After> void TakeAllButTopTo(TZZKartenStapel &target, After after)
    {
        if (count_ < 2)
            return;
        for (int i = 0; i < count_ - 1; ++i) {
            target.Put(*list_[i]);
            after(*list_[i]);
        }
        list_[0] = list_[count_ - 1];
        count_ = 1;
        if (IsFan())
            LayOut(0);
    }
    // 100 times: the card at a random list index goes to the end.
    void Shuffle(class ZZRandom &random);
    // Position of the card, -1 when it is not here (highest position wins).
    int Find(int suit, int value) const;
    int SuitAt(int position) const { return count_ == 0 ? 0 : list_[Clamp(position) - 1]->Suit; }
    int ValueAt(int position) const { return count_ == 0 ? 0 : list_[Clamp(position) - 1]->Value; }
    TZZKarte *CardAt(int position) const { return count_ == 0 ? nullptr : list_[Clamp(position) - 1]; }
    // The card at a position 1 ... Count(), unchecked.
    const TZZKarte &At(int position) const { return *list_[position - 1]; }

private:
    // The sorting step for the last card; returns the list index it ends at.
    int SortInLast();
    // Put for a stack with an owner: the card is placed and laid out. Not
    // inlined, so the path without an owner saves no registers.
    [[gnu::noinline]] void PutInPlace(TZZKarte &card);
    // The layout step for the cards from list index `from` to the top;
    // without an owner the places only go stale.
    void LayOut(int from)
    {
        if (owner_)
            LayOutPlaced(from);
        else
            stale_ = true;
    }
    void LayOutPlaced(int from);
    bool IsFan() const { return Layout == HorizontalFan || Layout == VerticalFan; }
    int Clamp(int position) const { return position <= 0 || position > count_ ? count_ : position; }

    static constexpr int kRoom = 32;
    CardTable *cards_ = nullptr;
    TableInterface *owner_ = nullptr;
    // Whether the places were let go while there was no owner.
    bool stale_ = false;
    // The key the cards of a sorted stack are in order by: 1 suit then
    // value, 0 value then suit, -1 not known (SortBySuit may change).
    int8_t sortedBy_ = -1;
    // Room for all cards and the three slots that closing a gap in blocks
    // of four reads past the top.
    std::array<TZZKarte *, kRoom + 3> list_{};
    int count_ = 0;
};
