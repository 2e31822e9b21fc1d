// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/AllocationCounter.h"
#include "players/DemoMatch.h"

#include <gtest/gtest.h>

// Checks the counter itself first, because the zero that the next test asserts would mean nothing
// if allocations went unseen.
TEST(Allocation, TheCounterSeesAllocations)
{
    long before = HeapAllocations();
    int *volatile p = new int(1); // volatile: the allocation cannot be left out
    EXPECT_GT(HeapAllocations(), before);
    delete p;
    // Qt's allocation shows up only where malloc is counted, so this half is skipped elsewhere.
    if (kCountsMalloc) {
        before = HeapAllocations();
        const QString text = QString::number(before).repeated(4);
        EXPECT_GT(HeapAllocations(), before) << "Qt allocates with malloc";
    }
}

TEST(Allocation, TurnsThatDoNotEndASingleGameAllocateNothing)
{
    for (const char *rules : {"5,2,1,1,0,0,0,11001110101000", "6,1,2,2,2,1,2,01101011111111"}) {
        DemoMatch m;
        ASSERT_TRUE(m.Regeln.FromText(QString::fromLatin1(rules)));
        m.Regeln.OwnSet() = m.Regeln.MatchSet();
        m.Regeln.SetMatchMode(false);
        m.Engine.ShowRundeButton();
        m.Table.Record = false;
        m.Random.SetSeed(77);
        m.Play(4, 0);
        long turns = 0, checked = 0;
        while (m.Table.TimerPending() && turns < 20000) {
            // InterimShown is read before the turn; if it differs afterwards, a single game ended
            // in that turn and its allocations are not judged.
            const int games = m.Table.InterimShown;
            const long before = HeapAllocations();
            m.Continue(1);
            const long used = HeapAllocations() - before;
            ++turns;
            if (m.Table.InterimShown != games)
                continue; // a single game ended: results, next deal
            ++checked;
            ASSERT_EQ(used, 0) << rules << " turn " << turns;
        }
        // Keeps the test from passing on an early stop, when hardly any turn would have been
        // checked for zero.
        EXPECT_GT(checked, 300);
    }
}
