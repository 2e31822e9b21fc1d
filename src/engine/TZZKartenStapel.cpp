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

bool TZZKartenStapel::Before(const TZZKarte &a, const TZZKarte &b) const
{
    if (SortBySuit)
        return a.Suit < b.Suit || (a.Suit == b.Suit && a.Value < b.Value);
    return a.Value < b.Value || (a.Value == b.Value && a.Suit < b.Suit);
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
    const int n = count_;
    for (int i = 0; i < n; ++i) {
        TZZKarte &card = *list_[i];
        switch (Layout) {
        case Pile:
            card.Place(X, Y);
            break;
        case HorizontalFan:
            card.Place(X + 16 * i - 8 * n + 8, Y);
            break;
        case VerticalFan:
            card.Place(X, Y + 16 * i - 8 * n + 8);
            break;
        default:
            card.Place(card.Left, card.Top);
            break;
        }
    }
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
