// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionTable.h"

#include <QString>

class TZZRegistry;

using RuleSet = OptionSet<7, 14>;

// Owner of the rule set: own set (edited and stored), match set (frozen at
// match start or received from the dealer), the accessors the engine and the
// computer players consult, and the text form of the "REGELN" message.
class TDlgRegeln
{
public:
    enum Int { StartKartenOpt, SiebenZiehenOpt, AchtRegelOpt, NeunRegelOpt, DameRegelOpt, AsRegelOpt, SiebenLegenOpt };
    enum Flag {
        ReihUmFlag,
        SiebenWeitergebenFlag,
        DameLegenFlag,
        AchtWeitergebenFlag,
        BubeAktivFlag,
        BubeAufBubeFlag,
        BubeAlleFarbenFlag,
        DameWeitergebenFlag,
        GiltBeiStartFlag,
        GiltInRunde1Flag,
        ZiehenLegenFlag,
        AllerletzteFlag,
        RundeFlag,
        HerzKoenigFlag
    };

    static const std::array<IntOptionInfo, RuleSet::kIntCount> kIntOptions;
    static const std::array<FlagOptionInfo, RuleSet::kFlagCount> kFlagOptions;

    TDlgRegeln();

    // Start of the program: the own set becomes the defaults overridden by
    // the stored values, normalised; the own set is active.
    void Create(TZZRegistry &store);
    // The own set from and to the section "Regeln" of the user root.
    void LoadRules(TZZRegistry &store);
    void SaveRules(TZZRegistry &store) const;

    static RuleSet Defaults();
    static void NormaliseSet(RuleSet &set);

    void SetMatchMode(bool on) { sets_.SetMatchMode(on); }
    bool MatchMode() const { return sets_.MatchMode(); }
    void Normalise() { NormaliseSet(sets_.Active()); }
    // Text form of the match set, whatever set is active.
    QString ToText() const;
    // Selects the match set, overwrites it from the text and normalises it.
    // Returns false on a conversion error; what was read until then stays.
    bool FromText(const QString &text);

    RuleSet &OwnSet() { return sets_.Own(); }
    const RuleSet &OwnSet() const { return sets_.Own(); }
    const RuleSet &MatchSet() const { return sets_.Match(); }
    const RuleSet &ActiveSet() const { return sets_.Active(); }
    // The active set; the rules dialog edits it through this.
    RuleSet &ActiveSet() { return sets_.Active(); }

    int StartKarten() const { return i(StartKartenOpt); }
    bool BeimSiegerBeginnen() const { return !f(ReihUmFlag); }
    int SiebenZiehen() const { return i(SiebenZiehenOpt); }
    bool SiebenWeitergeben() const { return f(SiebenWeitergebenFlag); }
    bool SiebenLegenNachZiehen() const { return i(SiebenLegenOpt) == 2; }
    bool SiebenNurGezogene() const { return i(SiebenLegenOpt) == 1; }
    bool AchtAussetzen() const { return i(AchtRegelOpt) == 1; }
    bool AchtMussNochmal() const { return i(AchtRegelOpt) == 2; }
    bool AchtWeitergeben() const { return f(AchtWeitergebenFlag); }
    bool NeunDarfNochmal() const { return i(NeunRegelOpt) == 1; }
    bool NeunRichtung() const { return i(NeunRegelOpt) == 2; }
    bool BubeAktiv() const { return f(BubeAktivFlag); }
    bool BubeAufBube() const { return f(BubeAufBubeFlag); }
    bool BubeAlleFarben() const { return f(BubeAlleFarbenFlag); }
    bool DameMitKoenig() const { return i(DameRegelOpt) == 1; }
    bool DameZiehen() const { return i(DameRegelOpt) == 2; }
    bool DameWeitergeben() const { return f(DameWeitergebenFlag); }
    bool DameLegen() const { return f(DameLegenFlag); }
    bool AsDarfNochmal() const { return i(AsRegelOpt) == 1; }
    bool AsMussNochmal() const { return i(AsRegelOpt) == 2; }
    bool AsRichtung() const { return i(AsRegelOpt) == 3; }
    bool GiltBeiStart() const { return f(GiltBeiStartFlag); }
    bool GiltNichtInRunde1() const { return f(GiltInRunde1Flag); }
    bool ZiehenLegen() const { return f(ZiehenLegenFlag); }
    bool Allerletzte() const { return f(AllerletzteFlag); }
    bool Runde() const { return f(RundeFlag); }
    bool HerzKoenig() const { return f(HerzKoenigFlag); }

private:
    int i(Int o) const { return sets_.Active().ints[o]; }
    bool f(Flag o) const { return sets_.Active().flags[o]; }

    OwnAndMatchSet<RuleSet> sets_;
};
