// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZRandom.h"

#include <chrono>

// Supplies the process-wide generator and its clock seed, which is 0 to 86399999: 00:00:01.500 UTC
// gives 1500.
void ZZRandom::SeedFromClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto msOfDay = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
    seed_ = static_cast<uint32_t>(msOfDay);
}

ZZRandom &ZZRandom::Instance()
{
    static ZZRandom generator;
    return generator;
}
