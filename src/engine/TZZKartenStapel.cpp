#include "engine/TZZKartenStapel.h"

#include "platform/ZZRandom.h"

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
    if (Sorted && count_ > 1) {
        TZZKarte *last = list_[count_ - 1];
        for (int i = 0; i < count_ - 1; ++i) {
            if (Before(*last, *list_[i])) {
                for (int j = count_ - 1; j > i; --j)
                    list_[j] = list_[j - 1];
                list_[i] = last;
                break;
            }
        }
    }
    // Each card goes to its place and in front of all others, bottom first.
    const int n = count_;
    if (n == 0)
        return;
    uint32_t front = cards_ ? cards_->ReserveFront(n) : 0;
    TZZKarte *const *list = list_.data();
    switch (Layout) {
    case Pile:
        for (int i = 0; i < n; ++i) {
            list[i]->Left = X;
            list[i]->Top = Y;
        }
        break;
    case HorizontalFan:
        for (int i = 0; i < n; ++i) {
            list[i]->Left = X + 16 * i - 8 * n + 8;
            list[i]->Top = Y;
        }
        break;
    case VerticalFan:
        for (int i = 0; i < n; ++i) {
            list[i]->Left = X;
            list[i]->Top = Y + 16 * i - 8 * n + 8;
        }
        break;
    default:
        break;
    }
    if (cards_)
        for (int i = 0; i < n; ++i)
            list[i]->StackingOrder = front++;
    if (Owner)
        Owner->CardsArranged(list_.data(), n);
}

void TZZKartenStapel::Put(TZZKarte &card)
{
    card.SetFaceDown(FaceDown);
    card.MoveTo(X, Y);
    card.SetEnabled(Enabled);
    if (count_ < int(list_.size()))
        list_[count_++] = &card;
    Arrange();
}

void TZZKartenStapel::TakeTo(int position, TZZKartenStapel &target)
{
    if (count_ == 0)
        return;
    const int pos = Clamp(position);
    TZZKarte &card = *list_[pos - 1];
    target.Put(card);
    for (int i = pos - 1; i < count_ - 1; ++i)
        list_[i] = list_[i + 1];
    --count_;
    Arrange();
}

void TZZKartenStapel::Shuffle(ZZRandom &random)
{
    if (count_ == 0)
        return;
    for (int k = 0; k < 100; ++k) {
        const int r = int(random.Draw(uint32_t(count_)));
        TZZKarte *card = list_[r];
        for (int i = r; i < count_ - 1; ++i)
            list_[i] = list_[i + 1];
        list_[count_ - 1] = card;
    }
    Arrange();
}

int TZZKartenStapel::Find(int suit, int value) const
{
    for (int i = count_ - 1; i >= 0; --i)
        if (list_[i]->Suit == suit && list_[i]->Value == value)
            return i + 1;
    return -1;
}
