// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// One integer option of a stored option set: its registry value name, its
// range and its default. The rule and scoring sets are described by tables of
// these, in the order of storage, text form and accessors.
struct IntOptionInfo {
    const char *registryName;
    int minimum;
    int maximum;
    int defaultValue;
};

struct FlagOptionInfo {
    const char *registryName;
    bool defaultValue;
};

// Integers followed by flags, always in table order.
template <int IntCount, int FlagCount> struct OptionSet {
    static constexpr int kIntCount = IntCount;
    static constexpr int kFlagCount = FlagCount;
    std::array<int, IntCount> ints{};
    std::array<bool, FlagCount> flags{};

    bool operator==(const OptionSet &) const = default;
};

// The own set / match set pair shared by the rule set and the scoring options.
// The active set is kept as a pointer: the engine reads options at every
// turn, and a pointer is one load where an index is a multiplication more.
template <typename Set> class OwnAndMatchSet
{
public:
    OwnAndMatchSet() = default;
    OwnAndMatchSet(const OwnAndMatchSet &other) : sets_(other.sets_) { active_ = &sets_[other.MatchMode() ? 1 : 0]; }
    OwnAndMatchSet &operator=(const OwnAndMatchSet &other)
    {
        sets_ = other.sets_;
        active_ = &sets_[other.MatchMode() ? 1 : 0];
        return *this;
    }

    // false: own set active; true: match set active. Switching on copies the
    // own set into the match set; selecting the active set again does nothing.
    void SetMatchMode(bool on)
    {
        if (on == MatchMode())
            return;
        if (on)
            sets_[1] = sets_[0];
        active_ = &sets_[on ? 1 : 0];
    }
    bool MatchMode() const { return active_ == &sets_[1]; }

    Set &Active() { return *active_; }
    const Set &Active() const { return *active_; }
    Set &Own() { return sets_[0]; }
    const Set &Own() const { return sets_[0]; }
    Set &Match() { return sets_[1]; }
    const Set &Match() const { return sets_[1]; }

private:
    std::array<Set, 2> sets_{};
    Set *active_ = &sets_[0];
};
