// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionTable.h"
#include "options/TZZRegistry.h"

#include <QString>

// Loading and saving a table-described option set in one section of the user
// root: integers first, then flags, in table order. A section that cannot be
// opened skips the whole load or save; a load keeps every value it cannot
// read.
template <typename Set, size_t I, size_t F>
void LoadOptionSet(TZZRegistry &store, const QString &section, const std::array<IntOptionInfo, I> &ints,
                   const std::array<FlagOptionInfo, F> &flags, Set &set)
{
    if (!store.OpenSection(false, section, false))
        return;
    for (size_t k = 0; k < I; ++k)
        set.ints[k] = store.ReadIntegerDef(QLatin1String(ints[k].registryName), set.ints[k]);
    for (size_t k = 0; k < F; ++k)
        set.flags[k] = store.ReadBoolDef(QLatin1String(flags[k].registryName), set.flags[k]);
    store.CloseSection();
}

template <typename Set, size_t I, size_t F>
void SaveOptionSet(TZZRegistry &store, const QString &section, const std::array<IntOptionInfo, I> &ints,
                   const std::array<FlagOptionInfo, F> &flags, const Set &set)
{
    if (!store.OpenSection(false, section, true))
        return;
    for (size_t k = 0; k < I; ++k)
        store.WriteIntegerSafe(QLatin1String(ints[k].registryName), set.ints[k]);
    for (size_t k = 0; k < F; ++k)
        store.WriteBoolSafe(QLatin1String(flags[k].registryName), set.flags[k]);
    store.CloseSection();
}
