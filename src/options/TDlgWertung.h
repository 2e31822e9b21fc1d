// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionTable.h"

#include <QString>

class TZZRegistry;

using ScoringSet = OptionSet<17, 3>;

// Owner of the scoring options (own and match set, accessors, the text form
// of the "WERTUNG" message). The finish computation itself is the engine's.
class TDlgWertung
{
public:
    enum Int {
        PunkteSiebenOpt,
        PunkteAchtOpt,
        PunkteNeunOpt,
        PunkteZehnOpt,
        PunkteBubeOpt,
        PunkteDameOpt,
        PunkteKoenigOpt,
        PunkteAsOpt,
        AnzSpieleOpt,
        AnzPunkteOpt,
        BonusOpt,
        Faktor1Opt,
        Faktor2Opt,
        Faktor3Opt,
        Praemie1Opt,
        Praemie2Opt,
        Praemie3Opt
    };
    // The stored names of flags 1 and 3 do not say what they mean; files
    // depend on them, so they stay.
    enum Flag { NachEinzelspielenFlag, BisEinerUebrigFlag, DoppeltBeiBubeFlag };

    static const std::array<IntOptionInfo, ScoringSet::kIntCount> kIntOptions;
    static const std::array<FlagOptionInfo, ScoringSet::kFlagCount> kFlagOptions;

    TDlgWertung();

    // Start of the program: defaults, overridden by the stored values,
    // normalised; the own set is active.
    void Create(TZZRegistry &store);
    // The own set from and to the section "Wertung" of the user root.
    void LoadScoring(TZZRegistry &store);
    void SaveScoring(TZZRegistry &store) const;

    static ScoringSet Defaults();
    static void NormaliseSet(ScoringSet &set);

    void SetMatchMode(bool on) { sets_.SetMatchMode(on); }
    bool MatchMode() const { return sets_.MatchMode(); }
    void Normalise() { NormaliseSet(sets_.Active()); }
    QString ToText() const;
    // Returns false on a conversion error; the options read so far stay.
    bool FromText(const QString &text);

    ScoringSet &OwnSet() { return sets_.Own(); }
    const ScoringSet &OwnSet() const { return sets_.Own(); }
    const ScoringSet &MatchSet() const { return sets_.Match(); }
    ScoringSet &ActiveSet() { return sets_.Active(); }
    const ScoringSet &ActiveSet() const { return sets_.Active(); }

    bool NachEinzelspielen() const { return f(NachEinzelspielenFlag); }
    bool BisObergrenze() const { return !f(NachEinzelspielenFlag); }
    int AnzSpiele() const { return i(AnzSpieleOpt); }
    int AnzPunkte() const { return i(AnzPunkteOpt); }
    bool SobaldEinerRaus() const { return !f(BisEinerUebrigFlag); }
    // Points of a card value 1 (Sieben) ... 8 (As); 0 for any other value.
    int Punkte(int value) const { return value >= 1 && value <= 8 ? i(Int(PunkteSiebenOpt + value - 1)) : 0; }
    bool DoppeltBeiBube() const { return f(DoppeltBeiBubeFlag); }
    bool BonusAddieren() const { return i(BonusOpt) == 1; }
    bool BonusMalnehmen() const { return i(BonusOpt) == 2; }
    bool BonusPraemie() const { return i(BonusOpt) == 3; }
    int Faktor(int k) const { return k >= 1 && k <= 3 ? i(Int(Faktor1Opt + k - 1)) : 0; }
    int Praemie(int k) const { return k >= 1 && k <= 3 ? i(Int(Praemie1Opt + k - 1)) : 0; }

private:
    int i(Int o) const { return sets_.Active().ints[o]; }
    bool f(Flag o) const { return sets_.Active().flags[o]; }

    OwnAndMatchSet<ScoringSet> sets_;
};
