// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgWertung.h"

#include "options/OptionStorage.h"
#include "options/OptionText.h"

// Describes the scoring options in two tables and loads, saves, limits and transfers them with
// these. A row's position is the option's index in the set, so the rows must stay in the order of
// the enums Int and Flag. Create builds the own set at program start, while FromText and ToText
// work on the match set.
const std::array<IntOptionInfo, ScoringSet::kIntCount> TDlgWertung::kIntOptions = {{
    {"PunkteSieben", 0, 50, 1},
    {"PunkteAcht", 0, 50, 2},
    {"PunkteNeun", 0, 50, 3},
    {"PunkteZehn", 0, 50, 4},
    {"PunkteBube", 0, 50, 20},
    {"PunkteDame", 0, 50, 5},
    {"PunkteKoenig", 0, 50, 6},
    {"PunkteAs", 0, 50, 11},
    {"AnzSpiele", 1, 360, 12},
    {"AnzPunkte", 10, 9000, 300},
    {"Bonus", 0, 3, 1},
    {"Faktor1", 1, 10, 3},
    {"Faktor2", 1, 10, 2},
    {"Faktor3", 1, 10, 1},
    {"Praemie1", 0, 1000, 60},
    {"Praemie2", 0, 1000, 40},
    {"Praemie3", 0, 1000, 20},
}};

// Matched by position, not by name: "BubeDoppelt" holds NachEinzelspielenFlag and "Partieende"
// holds DoppeltBeiBubeFlag.
const std::array<FlagOptionInfo, ScoringSet::kFlagCount> TDlgWertung::kFlagOptions = {{
    {"BubeDoppelt", true},
    {"Spielende", true},
    {"Partieende", true},
}};

TDlgWertung::TDlgWertung()
{
    sets_.Own() = Defaults();
    sets_.Match() = Defaults();
}

namespace
{
const char kSection[] = "Wertung";
}

void TDlgWertung::Create(TZZRegistry &store)
{
    // Must come before Normalise, which works on the active set and would otherwise correct the
    // match set.
    SetMatchMode(false);
    sets_.Own() = Defaults();
    LoadScoring(store);
    Normalise();
}

void TDlgWertung::LoadScoring(TZZRegistry &store)
{
    LoadOptionSet(store, QLatin1String(kSection), kIntOptions, kFlagOptions, sets_.Own());
}

void TDlgWertung::SaveScoring(TZZRegistry &store) const
{
    SaveOptionSet(store, QLatin1String(kSection), kIntOptions, kFlagOptions, sets_.Own());
}

ScoringSet TDlgWertung::Defaults()
{
    return OptionDefaults<ScoringSet>(kIntOptions, kFlagOptions);
}

void TDlgWertung::NormaliseSet(ScoringSet &set)
{
    for (int o = 0; o < ScoringSet::kIntCount; ++o) {
        const IntOptionInfo &info = kIntOptions[o];
        int &v = set.ints[o];
        // The bonus is a scheme, not a quantity: clamping 7 to 3 would pick the premium scheme, so
        // it becomes 0 instead.
        if (o == BonusOpt) {
            if (v < info.minimum || v > info.maximum)
                v = 0; // "ohne Bonus"
        } else {
            v = std::clamp(v, info.minimum, info.maximum);
        }
    }
}

QString TDlgWertung::ToText() const
{
    return OptionSetToText(sets_.Match());
}

bool TDlgWertung::FromText(const QString &text)
{
    SetMatchMode(true);
    ScoringSet &set = sets_.Match();
    QString rest = text;
    bool ok = true;
    for (int o = 0; o < ScoringSet::kIntCount; ++o) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        bool number = false;
        // Each of the 17 numbers needs a comma after it, even the last; a missing comma counts as
        // an error like a bad number.
        const int value = comma < 0 ? 0 : rest.left(comma).trimmed().toInt(&number);
        if (!number) {
            ok = false;
            break;
        }
        set.ints[o] = value;
        rest.remove(0, comma + 1);
    }
    if (ok)
        ReadFlags(rest, set.flags);
    // Also done after an error, so that numbers taken before it are within their ranges.
    NormaliseSet(set);
    return ok;
}
