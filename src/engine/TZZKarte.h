// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TableInterface.h"

#include <array>
#include <cstdint>

class CardTable;

// Suits and values, 1-based.
enum : uint8_t { Karo = 1, Herz = 2, Pik = 3, Kreuz = 4 };
enum : uint8_t { Sieben = 1, Acht = 2, Neun = 3, Zehn = 4, Bube = 5, Dame = 6, Koenig = 7, As = 8 };

constexpr int CardIndex(int suit, int value)
{
    return (suit - 1) * 8 + (value - 1);
}
constexpr int SuitOfIndex(int index)
{
    return index / 8 + 1;
}
constexpr int ValueOfIndex(int index)
{
    return index % 8 + 1;
}

// One of the 32 cards: the model behind a card control on the table. The table
// draws it from these fields and is told through its owner when they change.
class TZZKarte
{
public:
    static constexpr int kWidth = 71;
    static constexpr int kHeight = 96;

    TZZKarte() = default;
    TZZKarte(CardTable *table, TableInterface *owner, uint8_t suit, uint8_t value)
        : Suit(suit), Value(value), Owner(owner), table_(table)
    {
    }

    uint8_t Suit = 0;
    uint8_t Value = 0;
    bool FaceDown = false;
    bool Enabled = true;
    bool Visible = true;
    TableInterface *Owner = nullptr;
    int Left = 0;
    int Top = 0;
    // Larger lies in front; every card brought to the front gets the next number.
    uint32_t StackingOrder = 0;

    int Index() const { return CardIndex(Suit, Value); }

    // Both tell the table only when the value changes; inline, as cards are
    // put into stacks at every move. The owner is asked first: with none,
    // whether the value changed is not even a branch.
    void SetFaceDown(bool faceDown)
    {
        const bool changed = faceDown != FaceDown;
        FaceDown = faceDown;
        if (Owner && changed)
            Changed();
    }
    void SetEnabled(bool enabled)
    {
        const bool changed = enabled != Enabled;
        Enabled = enabled;
        if (Owner && changed)
            Changed();
    }
    // Brings the card in front and moves it to (x, y), animated by the table.
    void MoveTo(int x, int y);

private:
    inline void BringToFront();
    void Changed();

    CardTable *table_ = nullptr;
};

// The card table: the 32 cards, card i with suit i div 8 + 1 and value
// i mod 8 + 1. Cards never come or go during play; stacks refer to these.
class CardTable
{
public:
    explicit CardTable(TableInterface *owner = nullptr);

    TZZKarte &operator[](int index) { return cards_[index]; }
    const TZZKarte &operator[](int index) const { return cards_[index]; }
    static constexpr int size() { return 32; }

    // The stacking order for the next card brought to the front.
    uint32_t NextFront() { return ++front_; }
    // Stacking orders for n cards brought to the front one after the other:
    // the first of them; the others follow it.
    uint32_t ReserveFront(int n)
    {
        const uint32_t first = front_ + 1;
        front_ += uint32_t(n);
        return first;
    }

private:
    std::array<TZZKarte, 32> cards_;
    uint32_t front_ = 0;
};

void TZZKarte::BringToFront()
{
    if (table_)
        StackingOrder = table_->NextFront();
}
