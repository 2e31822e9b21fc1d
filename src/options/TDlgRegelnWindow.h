#pragma once

#include "options/OptionWindowParts.h"
#include "options/TDlgRegeln.h"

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

    QPushButton *OkButton() const { return ok_; }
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
    QSpinBox *startKarten_ = nullptr;
    RadioChoice *sieben_ = nullptr, *acht_ = nullptr, *neun_ = nullptr, *dame_ = nullptr, *as_ = nullptr;
    RadioChoice *reihUm_ = nullptr, *bube_ = nullptr;
    QCheckBox *siebenZLegen_ = nullptr, *siebenLegen_ = nullptr, *siebenWeiter_ = nullptr;
    QCheckBox *dameLegen_ = nullptr, *achtWeiter_ = nullptr, *bubeAufBube_ = nullptr, *bubeAlleFarben_ = nullptr;
    QCheckBox *dameWeiter_ = nullptr, *giltBeiStart_ = nullptr, *giltInRunde1_ = nullptr, *gleichLegen_ = nullptr;
    QCheckBox *allerletzte_ = nullptr, *runde_ = nullptr, *hKoenig_ = nullptr;
};
