// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionTable.h"

#include <QString>

#include <array>

class TZZRegistry;

// The options of the "Tisch" page of the general options: what the table
// adds to the plain layout (scaling with the window, the move list, numbers
// in seat labels and rule text, highlighting the playable cards). Stored in a
// section of their own; with every one off the table is the plain one.
class TableOptions
{
public:
    enum Flag { kScaling, kMoveList, kNumbers, kHighlightPlayable, kFlagCount };

    static constexpr const char *kSection = "Tisch";
    static const std::array<FlagOptionInfo, kFlagCount> &Flags();

    TableOptions() { ResetToDefaults(); }

    bool Scaling() const { return set_.flags[kScaling]; }
    bool MoveList() const { return set_.flags[kMoveList]; }
    bool Numbers() const { return set_.flags[kNumbers]; }
    bool HighlightPlayable() const { return set_.flags[kHighlightPlayable]; }
    void SetScaling(bool on) { set_.flags[kScaling] = on; }
    void SetMoveList(bool on) { set_.flags[kMoveList] = on; }
    void SetNumbers(bool on) { set_.flags[kNumbers] = on; }
    void SetHighlightPlayable(bool on) { set_.flags[kHighlightPlayable] = on; }

    bool Get(Flag flag) const { return set_.flags[flag]; }
    void Set(Flag flag, bool on) { set_.flags[flag] = on; }

    void ResetToDefaults();
    // Every addition off: the table as it is without this page.
    void AllOff() { set_.flags.fill(false); }

    // Start of the program: defaults overridden by the stored values.
    void Create(TZZRegistry &store);
    void Load(TZZRegistry &store);
    void Save(TZZRegistry &store) const;

    bool operator==(const TableOptions &) const = default;

private:
    OptionSet<0, kFlagCount> set_;
};
