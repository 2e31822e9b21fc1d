// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionWindowParts.h"
#include "options/TDlgRegeln.h"

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDlgAllgemein;
class TZZRegistry;

// The rules dialog "Spielregeln": shows the active rule set of its owner,
// keeps the controls consistent with four interlocks and, on OK, reads the
// controls back into the own set and saves it.
class TDlgRegelnWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgRegelnWindow(TDlgRegeln &owner, const TDlgAllgemein &names, TZZRegistry &store, QWidget *parent = nullptr);

    // Shows the dialog modally; true after OK (own set read and saved).
    bool Execute();

    // The active set into the controls, and back.
    void WriteControls(const RuleSet &set);
    void ReadControls(RuleSet &set) const;

    // The four interlocks in their order, as they run when the dialog shows.
    void RunInterlocks();
    // Page and box captions with the picture names in force.
    void SetCaptions();

    // What trial games of a rule set found: the set tried and, when some of
    // its games did not end, the warning to give at OK.
    struct TrialVerdict {
        RuleSet rules;
        QString warning;
    };
    // Plays trial games of the rules shown (in a window above this layer);
    // nothing when they were cancelled.
    using TrialRunner = std::function<std::optional<TrialVerdict>(QWidget *parent, const RuleSet &rules)>;
    // Shows "Ausprobieren", which runs the runner on the rules as the controls stand.
    void SetTrialRunner(TrialRunner runner);
    // Runs the trial now, as the button does.
    void TryRules();

    QPushButton *OkButton() const { return ok_; }
    QPushButton *TrialButton() const { return trial_; }

    // OK: when the last trial of the rules shown found games that never
    // end, asks first; the person may keep the rules anyway.
    void accept() override;
    QTabWidget *Pages() const { return tabs_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SiebenInterlock();
    void AchtInterlock();
    void NeunInterlock();
    void DameInterlock();

    TDlgRegeln &owner_;
    const TDlgAllgemein &names_;
    TZZRegistry &store_;
    QTabWidget *tabs_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *trial_ = nullptr;
    TrialRunner runner_;
    std::optional<TrialVerdict> verdict_;
    QSpinBox *startKarten_ = nullptr;
    RadioChoice *sieben_ = nullptr, *acht_ = nullptr, *neun_ = nullptr, *dame_ = nullptr, *as_ = nullptr;
    RadioChoice *reihUm_ = nullptr, *bube_ = nullptr;
    QCheckBox *siebenZLegen_ = nullptr, *siebenLegen_ = nullptr, *siebenWeiter_ = nullptr;
    QCheckBox *dameLegen_ = nullptr, *achtWeiter_ = nullptr, *bubeAufBube_ = nullptr, *bubeAlleFarben_ = nullptr;
    QCheckBox *dameWeiter_ = nullptr, *giltBeiStart_ = nullptr, *giltInRunde1_ = nullptr, *gleichLegen_ = nullptr;
    QCheckBox *allerletzte_ = nullptr, *runde_ = nullptr, *hKoenig_ = nullptr;
};
