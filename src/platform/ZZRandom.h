// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's one pseudo-random generator. Its whole state is one 32-bit
// seed, so a network dealer can hand its state to the clients and every
// machine shuffles alike.
class ZZRandom
{
public:
    // Number in 0 ... n - 1 (0 when n is 0).
    uint32_t Draw(uint32_t n)
    {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * n) >> 32);
    }

    uint32_t Seed() const { return seed_; }
    void SetSeed(uint32_t seed) { seed_ = seed; }

    // Milliseconds of the current UTC time of day.
    void SeedFromClock();

    // The process-wide instance.
    static ZZRandom &Instance();

private:
    uint32_t seed_ = 0;
};
