// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZRandom.h"

#include <gtest/gtest.h>

// Checks the random generator against values worked out by hand: each draw first steps the seed to
// seed * 134775813 + 1 modulo 2^32, then scales it to the range by a 64-bit product.
TEST(ZZRandom, FollowsTheRecurrenceWithA64BitProduct)
{
    ZZRandom r;
    r.SetSeed(0);
    // s = 1: (1 * 10) >> 32 = 0
    EXPECT_EQ(r.Draw(10), 0u);
    EXPECT_EQ(r.Seed(), 1u);
    // s = 134775814, (134775814 * 100) >> 32 = 3
    EXPECT_EQ(r.Draw(100), 3u);
    EXPECT_EQ(r.Seed(), 134775814u);
    // wraps modulo 2^32
    r.SetSeed(0xFFFFFFFFu);
    r.Draw(5);
    EXPECT_EQ(r.Seed(), static_cast<uint32_t>(0xFFFFFFFFull * 134775813ull + 1ull));
}

TEST(ZZRandom, DrawsStayInRangeAndReplayFromTheSameSeed)
{
    ZZRandom a, b;
    a.SetSeed(4711);
    b.SetSeed(4711);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t x = a.Draw(7);
        EXPECT_LT(x, 7u);
        EXPECT_EQ(x, b.Draw(7));
    }
    // A range of 0 makes the product 0, with no division involved.
    EXPECT_EQ(a.Draw(0), 0u);
}

TEST(ZZRandom, ClockSeedIsAMillisecondOfTheDay)
{
    ZZRandom r;
    r.SeedFromClock();
    // 86,400,000 milliseconds, one day.
    EXPECT_LT(r.Seed(), 24u * 60 * 60 * 1000);
}
