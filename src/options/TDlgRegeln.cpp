// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgRegeln.h"

#include "options/OptionStorage.h"
#include "options/OptionText.h"

// Holds the rule options of the game as a table of stored names, ranges and defaults, and brings
// rule sets from the store or from a message into range. Both tables are indexed by the enums Int
// and Flag, so their order must match those enums. Create loads the own set and normalises it,
// while FromText switches to the match set and fills that. An entry reads name, minimum, maximum,
// default: "StartKarten" runs from 4 to 7 and starts at 5.
const std::array<IntOptionInfo, RuleSet::kIntCount> TDlgRegeln::kIntOptions = {{
    {"StartKarten", 4, 7, 5},
    {"SiebenZiehen", 0, 2, 2},
    {"AchtRegel", 0, 2, 1},
    {"NeunRegel", 0, 2, 1},
    {"DameRegel", 0, 2, 0},
    {"AsRegel", 0, 3, 0},
    {"SiebenLegen", 0, 2, 0},
}};

// A set "GiltInRunde1" means that the card rules do not apply in the first round, as
// GiltNichtInRunde1 reads it.
const std::array<FlagOptionInfo, RuleSet::kFlagCount> TDlgRegeln::kFlagOptions = {{
    {"ReihUm", true},
    {"SiebenWeitergeben", true},
    {"DameLegen", false},
    {"AchtWeitergeben", false},
    {"BubeAktiv", true},
    {"BubeAufBube", true},
    {"BubeAlleFarben", true},
    {"DameWeitergeben", false},
    {"GiltBeiStart", true},
    {"GiltInRunde1", false},
    {"ZiehenLegen", true},
    {"Allerletzte", false},
    {"Runde", false},
    {"HerzKoenig", false},
}};

TDlgRegeln::TDlgRegeln()
{
    sets_.Own() = Defaults();
    sets_.Match() = Defaults();
}

namespace
{
const char kSection[] = "Regeln";
}

void TDlgRegeln::Create(TZZRegistry &store)
{
    // Normalise works on the active set, so the own set must be active before the loaded values
    // are checked.
    SetMatchMode(false);
    sets_.Own() = Defaults();
    LoadRules(store);
    Normalise();
}

void TDlgRegeln::LoadRules(TZZRegistry &store)
{
    LoadOptionSet(store, QLatin1String(kSection), kIntOptions, kFlagOptions, sets_.Own());
}

// Writes the own set even while the match set is active, so received rules do not reach the store.
void TDlgRegeln::SaveRules(TZZRegistry &store) const
{
    SaveOptionSet(store, QLatin1String(kSection), kIntOptions, kFlagOptions, sets_.Own());
}

RuleSet TDlgRegeln::Defaults()
{
    return OptionDefaults<RuleSet>(kIntOptions, kFlagOptions);
}

void TDlgRegeln::NormaliseSet(RuleSet &set)
{
    auto &v = set.ints;
    // The card count is pulled to the nearest limit, 9 to 7, whereas an effect out of range, such
    // as 4 for AsRegelOpt, becomes 0.
    v[StartKartenOpt] = std::clamp(v[StartKartenOpt], 4, 7);
    // Effects outside their range lose their function.
    for (int o = SiebenZiehenOpt; o <= AsRegelOpt; ++o)
        if (v[o] < kIntOptions[o].minimum || v[o] > kIntOptions[o].maximum)
            v[o] = 0;
    // Comes after the loop because the test below reads the corrected SiebenZiehenOpt.
    if (v[SiebenLegenOpt] < 0 || v[SiebenLegenOpt] > 2)
        v[SiebenLegenOpt] = 0;
    // "only the drawn card" needs exactly one card drawn and no passing on.
    if (v[SiebenLegenOpt] == 1 && !(v[SiebenZiehenOpt] == 1 && !set.flags[SiebenWeitergebenFlag]))
        v[SiebenLegenOpt] = 0;
}

QString TDlgRegeln::ToText() const
{
    return OptionSetToText(sets_.Match());
}

bool TDlgRegeln::FromText(const QString &text)
{
    SetMatchMode(true);
    RuleSet &set = sets_.Match();
    QString rest = text;
    bool ok = true;
    // One digit per integer, each followed by one separator character.
    for (int o = 0; o < RuleSet::kIntCount; ++o) {
        // An empty rest gives the null character, which lies below '0' and so ends the loop as an
        // error.
        const QChar c = rest.isEmpty() ? QChar() : rest.at(0);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ok = false;
            break;
        }
        set.ints[o] = c.unicode() - '0';
        // Drops the digit and its separator without looking at the latter: "5,2," leaves "2,".
        rest.remove(0, 2);
    }
    if (ok)
        ReadFlags(rest, set.flags);
    // Runs after an error too, so a partly read set is still within its ranges.
    NormaliseSet(set);
    return ok;
}
