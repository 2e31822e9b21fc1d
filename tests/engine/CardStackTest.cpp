// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HeadlessTable.h"
#include "engine/TZZKartenStapel.h"
#include "platform/ZZRandom.h"

#include <gtest/gtest.h>

namespace
{

// Checks the card stack on a headless table: index encoding, positions, moves, sorted insertion,
// fan coordinates and shuffling. The stacks in a test share one CardTable, so cards are moved
// between them rather than created. SetUp fills the source stack before each test, and Take moves
// a named card from there to the stack under test; a card must be back in the source before it can
// be taken again. Positions run from 1 at the bottom to Count() at the top.
struct CardStackTest : ::testing::Test {
    HeadlessTable table;
    CardTable cards{&table};
    TZZKartenStapel source{&cards, &table, 336, 160};
    TZZKartenStapel stack{&cards, &table, 276, 296};

    // Takes the card from the full source stack into the stack under test.
    void Take(int suit, int value) { source.TakeTo(source.Find(suit, value), stack); }
    void SetUp() override { source.FillWithDeck(); }
};

TEST_F(CardStackTest, CardIndexEncoding)
{
    // Suits and values count from 1, so the index is (suit - 1) * 8 + value - 1: Herz Sieben gives
    // 1 * 8 + 0 = 8.
    EXPECT_EQ(CardIndex(Karo, Sieben), 0);
    EXPECT_EQ(CardIndex(Karo, As), 7);
    EXPECT_EQ(CardIndex(Herz, Sieben), 8);
    EXPECT_EQ(CardIndex(Kreuz, As), 31);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(cards[i].Index(), i);
        EXPECT_EQ(CardIndex(SuitOfIndex(i), ValueOfIndex(i)), i);
    }
}

TEST_F(CardStackTest, PositionsOutsideTheStackMeanTheTopCard)
{
    for (int v : {Sieben, Acht, Neun, Zehn, Bube})
        Take(Pik, v);
    ASSERT_EQ(stack.Count(), 5);
    // Valid positions here are 1 to 5. 0, 99 and -3 all fall outside and resolve to the Bube laid
    // last, which is why callers can write 0 for the top card.
    EXPECT_EQ(stack.ValueAt(0), Bube);
    EXPECT_EQ(stack.SuitAt(99), Pik);
    EXPECT_EQ(stack.ValueAt(-3), Bube);
    EXPECT_EQ(stack.CardAt(0), &cards[CardIndex(Pik, Bube)]);
    EXPECT_EQ(stack.ValueAt(1), Sieben);

    TZZKartenStapel empty{&cards, &table, 0, 0};
    EXPECT_EQ(empty.SuitAt(0), 0);
    EXPECT_EQ(empty.ValueAt(0), 0);
    EXPECT_EQ(empty.CardAt(0), nullptr);
    // A failed Find returns -1, not 0, because 0 would be read as the top card by the position
    // methods.
    EXPECT_EQ(empty.Find(Pik, Bube), -1);
    EXPECT_EQ(stack.Find(Herz, As), -1);
    EXPECT_EQ(stack.Find(Pik, Neun), 3);
}

TEST_F(CardStackTest, TakeToMovesTheTopCardAndNothingFromAnEmptyStack)
{
    Take(Herz, Zehn);
    TZZKartenStapel target{&cards, &table, 0, 0};
    stack.TakeTo(0, target);
    EXPECT_EQ(stack.Count(), 0);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.ValueAt(0), Zehn);

    // The counter is compared before and after, so a move animated for no card would show up even
    // though the target's count is unchanged.
    const int moves = table.CardMoves;
    stack.TakeTo(0, target);
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(table.CardMoves, moves);
}

TEST_F(CardStackTest, SortedHandsSortTheNewCardIn)
{
    stack.Sorted = true;
    for (bool bySuit : {true, false}) {
        stack.SortBySuit = bySuit;
        Take(Herz, Acht);
        Take(Pik, Sieben);
        Take(Herz, As);
        const std::vector<std::pair<int, int>> want =
            bySuit ? std::vector<std::pair<int, int>>{{Herz, Acht}, {Herz, As}, {Pik, Sieben}}
                   : std::vector<std::pair<int, int>>{{Pik, Sieben}, {Herz, Acht}, {Herz, As}};
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(std::make_pair(stack.SuitAt(p), stack.ValueAt(p)), want[p - 1]) << bySuit << p;
        // The hand goes back to the source so that the second pass finds the same three cards
        // there and builds its order from an empty hand under the other key.
        while (stack.Count())
            stack.TakeTo(0, source);
    }
}

// A hand keeps its order when the key changes; a new card goes before the
// first card with a higher key, and once the hand is small it sorts anew.
TEST_F(CardStackTest, AChangedSortKeyLeavesTheHandAndPutsTheNewCardBeforeTheFirstHigher)
{
    stack.Sorted = true;
    Take(Pik, Sieben);
    Take(Herz, As);
    Take(Herz, Acht);
    stack.SortBySuit = false;
    Take(Karo, Neun);
    // By suit the hand was Herz Acht, Herz As, Pik Sieben. Under the value key the As is the first
    // card above Neun, so Karo Neun goes before it, and the Pik Sieben stays wrongly placed at the
    // end.
    const std::vector<std::pair<int, int>> want{{Herz, Acht}, {Karo, Neun}, {Herz, As}, {Pik, Sieben}};
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(std::make_pair(stack.SuitAt(p), stack.ValueAt(p)), want[p - 1]) << p;
    // Only the bottom card, Herz Acht, stays. A single card is in order under either key, so the
    // next cards sort cleanly by value, with equal values ordered by suit.
    while (stack.Count() > 1)
        stack.TakeTo(0, source);
    Take(Kreuz, Acht);
    Take(Pik, Acht);
    Take(Herz, Sieben);
    const std::vector<std::pair<int, int>> sorted{{Herz, Sieben}, {Herz, Acht}, {Pik, Acht}, {Kreuz, Acht}};
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(std::make_pair(stack.SuitAt(p), stack.ValueAt(p)), sorted[p - 1]) << p;
}

TEST_F(CardStackTest, FansAreCentredOnTheAnchor)
{
    stack.Layout = TZZKartenStapel::HorizontalFan;
    for (int v : {Sieben, Acht, Neun, Zehn, Bube})
        Take(Karo, v);
    // The cards are 16 apart and the fan is centred on 276: five cards start at 276 - 4 * 16 / 2 =
    // 244, and after one leaves, four start at 276 - 3 * 16 / 2 = 252.
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(stack.CardAt(p)->Left, 244 + 16 * (p - 1));
    stack.TakeTo(0, source);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(stack.CardAt(p)->Left, 252 + 16 * (p - 1));
        EXPECT_EQ(stack.CardAt(p)->Top, 296);
    }
    // Each card lies in front of the one below it.
    for (int p = 2; p <= 4; ++p)
        EXPECT_GT(stack.CardAt(p)->StackingOrder, stack.CardAt(p - 1)->StackingOrder);

    stack.Layout = TZZKartenStapel::VerticalFan;
    // The layout was changed by plain assignment, so Arrange is called to place the cards already
    // in the stack.
    stack.Arrange();
    EXPECT_EQ(stack.CardAt(1)->Top, 296 - 24);
    EXPECT_EQ(stack.CardAt(1)->Left, 276);
}

TEST_F(CardStackTest, ShuffleDrawsFromTheGeneratorAndKeepsEveryCard)
{
    ZZRandom a, b;
    a.SetSeed(7);
    b.SetSeed(7);
    TZZKartenStapel other{&cards, &table, 0, 0};
    source.Shuffle(a);
    std::vector<int> first;
    for (int p = 1; p <= 32; ++p)
        first.push_back(source.CardAt(p)->Index());
    EXPECT_NE(first[0] * 100 + first[1], 0 * 100 + 1) << "still in index order";
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(sorted[i], i);

    // Same seed, same deck order, same result.
    source.Clear();
    // A shuffle permutes the order it finds, so the deck must be back in its filled order before
    // the same seed can give the same result.
    source.FillWithDeck();
    source.Shuffle(b);
    for (int p = 1; p <= 32; ++p)
        EXPECT_EQ(source.CardAt(p)->Index(), first[p - 1]);

    Take(Kreuz, As);
    // One card cannot change places, yet the shuffle still draws from the generator; skipping it
    // for short stacks would shift every later draw.
    const uint32_t seed = a.Seed();
    stack.Shuffle(a);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.ValueAt(0), As);
    EXPECT_NE(a.Seed(), seed);
}

TEST_F(CardStackTest, ShuffleMovesARandomCardToTheEndAHundredTimes)
{
    std::vector<int> want;
    for (int v : {Sieben, Acht, Neun, Zehn, Bube}) {
        Take(Herz, v);
        want.push_back(CardIndex(Herz, v));
    }
    // The generator's recurrence and draw, written out.
    uint32_t s = 4711;
    for (int k = 0; k < 100; ++k) {
        s = s * 134775813u + 1u;
        // The 64-bit product scaled down by 2^32 gives r from 0 to size - 1. The first step turns
        // 4711 into 3568662532, and times 5 that yields r = 4, the Bube, which is already last.
        const size_t r = size_t((uint64_t(s) * want.size()) >> 32);
        const int card = want[r];
        want.erase(want.begin() + long(r));
        want.push_back(card);
    }
    ZZRandom random;
    random.SetSeed(4711);
    stack.Shuffle(random);
    std::vector<int> got;
    for (int p = 1; p <= stack.Count(); ++p)
        got.push_back(stack.CardAt(p)->Index());
    EXPECT_EQ(got, want);
    // Equal seeds show that the shuffle made exactly one draw per step; an extra draw afterwards
    // would leave the order right but fail here.
    EXPECT_EQ(random.Seed(), s);
}

TEST_F(CardStackTest, StackAttributesApplyToCardsPutLater)
{
    stack.FaceDown = true;
    stack.Enabled = false;
    Take(Herz, Dame);
    EXPECT_TRUE(stack.CardAt(0)->FaceDown);
    EXPECT_FALSE(stack.CardAt(0)->Enabled);
    // Attributes are taken over when a card is put, so the Dame already lying there stays face
    // down and only the Koenig comes in face up.
    stack.FaceDown = false;
    EXPECT_TRUE(stack.CardAt(0)->FaceDown);
    Take(Herz, Koenig);
    EXPECT_FALSE(stack.CardAt(0)->FaceDown);
    EXPECT_TRUE(stack.CardAt(1)->FaceDown);
    // A card moved by Put travels to the anchor first.
    EXPECT_EQ(table.CardMoves, 2);
}

} // namespace
