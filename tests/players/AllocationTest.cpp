// Counts every heap allocation of the process, to show that a turn of the
// headless engine allocates nothing.
#include "players/DemoMatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocations{0};
}

void *operator new(std::size_t size)
{
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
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
            const int games = m.Table.InterimShown;
            const long before = allocations.load();
            m.Continue(1);
            const long used = allocations.load() - before;
            ++turns;
            if (m.Table.InterimShown != games)
                continue; // a single game ended: results, next deal
            ++checked;
            ASSERT_EQ(used, 0) << rules << " turn " << turns;
        }
        EXPECT_GT(checked, 300);
    }
}
