// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionTable.h"

#include <QString>

#include <algorithm>

// Text form shared by the rule and scoring sets: each integer in decimal
// followed by ",", then one "0"/"1" per flag.
template <typename Set> QString OptionSetToText(const Set &set)
{
    QString text;
    for (int v : set.ints)
        text += QString::number(v) + QLatin1Char(',');
    for (bool f : set.flags)
        text += f ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Flags from the first characters of text: true exactly for "1", a missing
// character is false.
template <size_t N> void ReadFlags(const QString &text, std::array<bool, N> &flags)
{
    for (size_t k = 0; k < N; ++k)
        flags[k] = static_cast<qsizetype>(k) < text.size() && text.at(k) == QLatin1Char('1');
}

template <typename Set, size_t I, size_t F>
Set OptionDefaults(const std::array<IntOptionInfo, I> &ints, const std::array<FlagOptionInfo, F> &flags)
{
    Set set;
    for (size_t k = 0; k < I; ++k)
        set.ints[k] = ints[k].defaultValue;
    for (size_t k = 0; k < F; ++k)
        set.flags[k] = flags[k].defaultValue;
    return set;
}
