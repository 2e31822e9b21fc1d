// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TableOptions.h"

#include "options/OptionStorage.h"

namespace
{

// Keeps the table switches in one flag array and passes it, with the table of names and defaults,
// to the shared option storage; kNoInts fills the slot for integer options.
constexpr std::array<IntOptionInfo, 0> kNoInts{};

} // namespace

// The index ties this table to set_.flags: index 2 is both kNumbers and "Zahlen", so a new flag
// needs its row at the same position.
const std::array<FlagOptionInfo, TableOptions::kFlagCount> &TableOptions::Flags()
{
    // In the order of the Flag enumeration.
    static constexpr std::array<FlagOptionInfo, kFlagCount> flags{{
        {"Skalieren", true},
        {"Zugliste", true},
        {"Zahlen", true},
        {"SpielbareKarten", false},
    }};
    return flags;
}

void TableOptions::ResetToDefaults()
{
    for (int k = 0; k < kFlagCount; ++k)
        set_.flags[k] = Flags()[k].defaultValue;
}

void TableOptions::Create(TZZRegistry &store)
{
    ResetToDefaults();
    Load(store);
}

void TableOptions::Load(TZZRegistry &store)
{
    LoadOptionSet(store, QLatin1String(kSection), kNoInts, Flags(), set_);
}

void TableOptions::Save(TZZRegistry &store) const
{
    SaveOptionSet(store, QLatin1String(kSection), kNoInts, Flags(), set_);
}
