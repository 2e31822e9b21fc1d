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
template <typename Set> class OwnAndMatchSet
{
public:
    // false: own set active; true: match set active. Switching on copies the
    // own set into the match set; selecting the active set again does nothing.
    void SetMatchMode(bool on)
    {
        const int wanted = on ? 1 : 0;
        if (wanted == active_)
            return;
        if (on)
            sets_[1] = sets_[0];
        active_ = wanted;
    }
    bool MatchMode() const { return active_ == 1; }

    Set &Active() { return sets_[active_]; }
    const Set &Active() const { return sets_[active_]; }
    Set &Own() { return sets_[0]; }
    const Set &Own() const { return sets_[0]; }
    Set &Match() { return sets_[1]; }
    const Set &Match() const { return sets_[1]; }

private:
    int active_ = 0;
    std::array<Set, 2> sets_{};
};
