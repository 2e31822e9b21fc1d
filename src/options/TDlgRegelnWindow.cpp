// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgRegelnWindow.h"

#include "platform/HelpRequest.h"

#include "options/TDlgAllgemein.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OptionWindowParts;

namespace
{

// Lets the user view and edit a rule set on eight tab pages. Execute copies the active set into
// the controls, runs the dialog and, after OK outside a match, reads them back and saves. Showing
// the dialog runs the interlocks and refreshes the captions, and clicks rerun the interlock they
// concern. A trial run works on a copy read from the controls, and its verdict is kept for accept
// to check. SetCaptions uses the Page values as tab indexes, so their order must equal the order
// in which the constructor adds the pages.
enum Page { StartPage, SiebenPage, AchtPage, NeunPage, BubePage, DamePage, AsPage, AllgemeinPage };

} // namespace

TDlgRegelnWindow::TDlgRegelnWindow(TDlgRegeln &owner, const TDlgAllgemein &names, TZZRegistry &store, QWidget *parent)
    : QDialog(parent), owner_(owner), names_(names), store_(store)
{
    setObjectName(QStringLiteral("TDlgRegeln"));
    setWindowTitle(QStringLiteral("Spielregeln"));
    auto *layout = new QVBoxLayout(this);
    tabs_ = AddPages(this, layout, "PageRegeln");

    QBoxLayout *p = AddPage(tabs_, QStringLiteral(" Start "));
    startKarten_ = AddSpin(p, "EditStartKarten", QStringLiteral("Karten beim Start"), 4, 7);
    AddLabel(p, QStringLiteral("Einzelspiel beginnt jeweils"));
    // The last argument of Add is the value of the choice; here 1 and 0 stand for ReihUmFlag set
    // and cleared.
    reihUm_ = new RadioChoice(this);
    reihUm_->Add(p, "CheckBeimNaechsten", QStringLiteral("beim nächsten Spieler"), 1);
    reihUm_->Add(p, "CheckBeimSieger", QStringLiteral("beim letzten Sieger"), 0);
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Sieben "));
    // The values equal those of SiebenZiehenOpt, which is also the number of cards to draw; the
    // other card pages use their option values in the same way.
    sieben_ = new RadioChoice(this);
    QRadioButton *sieben0 = sieben_->Add(p, "CheckSieben0", QStringLiteral("ohne Funktion"), 0);
    QRadioButton *sieben1 = sieben_->Add(p, "CheckSieben1", QStringLiteral("1 Karte ziehen"), 1);
    QRadioButton *sieben2 = sieben_->Add(p, "CheckSieben2", QStringLiteral("2 Karten ziehen"), 2);
    p->addSpacing(8);
    siebenWeiter_ = AddCheck(p, "CheckSiebenWeiter", QStringLiteral("Weiterreichen möglich"));
    siebenZLegen_ = AddCheck(p, "CheckSiebenZLegen", QStringLiteral("nur gezogene Karte gleich legen erlaubt"));
    siebenLegen_ = AddCheck(p, "CheckSiebenLegen", QStringLiteral("nach Ziehen ist Legen möglich"));
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Acht "));
    acht_ = new RadioChoice(this);
    QRadioButton *acht0 = acht_->Add(p, "CheckAcht0", QStringLiteral("ohne Funktion"), 0);
    QRadioButton *acht1 = acht_->Add(p, "CheckAcht1", QStringLiteral("einmal aussetzen"), 1);
    QRadioButton *acht2 = acht_->Add(p, "CheckAcht2", QStringLiteral("muß nochmal legen"), 2);
    p->addSpacing(8);
    achtWeiter_ = AddCheck(p, "CheckAchtWeiter", QStringLiteral("Weiterreichen möglich"));
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Neun "));
    neun_ = new RadioChoice(this);
    QRadioButton *neun0 = neun_->Add(p, "CheckNeun0", QStringLiteral("ohne Funktion"), 0);
    QRadioButton *neun1 = neun_->Add(p, "CheckNeun1", QStringLiteral("darf nochmal legen"), 1);
    QRadioButton *neun2 = neun_->Add(p, "CheckNeun2", QStringLiteral("andere Richtung"), 2);
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Bube "));
    // This choice maps to a flag, BubeAktivFlag, so "Farbe bestimmen" comes first but has the
    // value 1.
    bube_ = new RadioChoice(this);
    bube_->Add(p, "CheckBube1", QStringLiteral("Farbe bestimmen"), 1);
    bube_->Add(p, "CheckBube0", QStringLiteral("ohne Funktion"), 0);
    p->addSpacing(8);
    // The placeholder #B# stays in the text until SetCaptions puts the picture name in, which
    // happens whenever the dialog shows.
    bubeAufBube_ = AddCheck(p, "CheckBubeAufBube", QStringLiteral("geht nicht auf #B#"));
    bubeAlleFarben_ = AddCheck(p, "CheckBubeAlleFarben", QStringLiteral("paßt (fast) immer"));
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Dame "));
    dame_ = new RadioChoice(this);
    QRadioButton *dame0 = dame_->Add(p, "CheckDame0", QStringLiteral("ohne Funktion"), 0);
    QRadioButton *dame1 = dame_->Add(p, "CheckDame1", QStringLiteral("mit König bedienen"), 1);
    QRadioButton *dame2 = dame_->Add(p, "CheckDame2", QStringLiteral("3 Karten ziehen"), 2);
    p->addSpacing(8);
    dameWeiter_ = AddCheck(p, "CheckDameWeiter", QStringLiteral("Weiterreichen möglich"));
    dameLegen_ = AddCheck(p, "CheckDameLegen", QStringLiteral("nach Ziehen ist Legen möglich"));
    // Shown, but nothing ever enables it.
    dameLegen_->setEnabled(false);
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" As "));
    as_ = new RadioChoice(this);
    QRadioButton *as0 = as_->Add(p, "CheckAs0", QStringLiteral("ohne Funktion"), 0);
    QRadioButton *as1 = as_->Add(p, "CheckAs1", QStringLiteral("darf nochmal legen"), 1);
    QRadioButton *as2 = as_->Add(p, "CheckAs2", QStringLiteral("muß nochmal legen"), 2);
    QRadioButton *as3 = as_->Add(p, "CheckAs3", QStringLiteral("andere Richtung"), 3);
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Allgemein "));
    giltBeiStart_ = AddCheck(p, "CheckGiltBeiStart", QStringLiteral("Kartenregeln gelten auch bei Startkarte"));
    giltInRunde1_ = AddCheck(p, "CheckGiltInRunde1", QStringLiteral("Kartenregeln gelten nicht in erster Runde"));
    gleichLegen_ = AddCheck(p, "CheckGleichLegen", QStringLiteral("\"normal\" gezogene Karte gleich legen erlaubt"));
    allerletzte_ = AddCheck(p, "CheckAllerletzte", QStringLiteral("allerletzte Karte noch ausführen (ziehen)"));
    runde_ = AddCheck(p, "CheckRunde", QStringLiteral("Regel \"Runde\""));
    hKoenig_ = AddCheck(p, "CheckHKoenig", QStringLiteral("bei Herz König drei ziehen"));
    p->addStretch(1);

    QBoxLayout *buttons = nullptr;
    ok_ = AddButtons(this, layout, HelpContext::Regeln, &buttons);
    trial_ = new QPushButton(QStringLiteral("Ausprobieren"));
    trial_->setObjectName(QStringLiteral("BtnAusprobieren"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then start
    // a trial when this button has the focus.
    trial_->setAutoDefault(false);
    trial_->hide();
    // Index 0 puts the button in front of those that AddButtons has already placed in the row.
    buttons->insertWidget(0, trial_);
    connect(trial_, &QPushButton::clicked, this, [this] { TryRules(); });

    OnClicks({sieben0, sieben1, sieben2, siebenWeiter_, siebenLegen_}, [this] { SiebenInterlock(); });
    OnClicks({acht0, acht1, acht2}, [this] { AchtInterlock(); });
    // Nine and ace share an interlock because each can reverse the direction, and both bear on the
    // same box of the last page.
    OnClicks({neun0, neun1, neun2, as0, as1, as2, as3}, [this] { NeunInterlock(); });
    OnClicks({dame0, dame1, dame2}, [this] { DameInterlock(); });
    // The box giltInRunde1_ is on another page than the choices it depends on, so its state is
    // renewed on a change of page too.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { NeunInterlock(); });

    // Gives every control a defined value before Execute or a direct call of ReadControls.
    WriteControls(TDlgRegeln::Defaults());
}

// Must cover the same options as ReadControls; an option missing here would be replaced by an old
// control state at OK. The interlocks are not run here but in showEvent, after Execute has written
// the values.
void TDlgRegelnWindow::WriteControls(const RuleSet &set)
{
    const auto &v = set.ints;
    const auto &f = set.flags;
    startKarten_->setValue(v[TDlgRegeln::StartKartenOpt]);
    sieben_->SetValue(v[TDlgRegeln::SiebenZiehenOpt]);
    acht_->SetValue(v[TDlgRegeln::AchtRegelOpt]);
    neun_->SetValue(v[TDlgRegeln::NeunRegelOpt]);
    dame_->SetValue(v[TDlgRegeln::DameRegelOpt]);
    as_->SetValue(v[TDlgRegeln::AsRegelOpt]);
    reihUm_->SetValue(f[TDlgRegeln::ReihUmFlag] ? 1 : 0);
    bube_->SetValue(f[TDlgRegeln::BubeAktivFlag] ? 1 : 0);
    siebenWeiter_->setChecked(f[TDlgRegeln::SiebenWeitergebenFlag]);
    // The box is disabled, yet it carries the loaded value, so ReadControls returns the flag
    // unchanged.
    dameLegen_->setChecked(f[TDlgRegeln::DameLegenFlag]);
    achtWeiter_->setChecked(f[TDlgRegeln::AchtWeitergebenFlag]);
    bubeAufBube_->setChecked(f[TDlgRegeln::BubeAufBubeFlag]);
    bubeAlleFarben_->setChecked(f[TDlgRegeln::BubeAlleFarbenFlag]);
    dameWeiter_->setChecked(f[TDlgRegeln::DameWeitergebenFlag]);
    giltBeiStart_->setChecked(f[TDlgRegeln::GiltBeiStartFlag]);
    giltInRunde1_->setChecked(f[TDlgRegeln::GiltInRunde1Flag]);
    gleichLegen_->setChecked(f[TDlgRegeln::ZiehenLegenFlag]);
    allerletzte_->setChecked(f[TDlgRegeln::AllerletzteFlag]);
    runde_->setChecked(f[TDlgRegeln::RundeFlag]);
    hKoenig_->setChecked(f[TDlgRegeln::HerzKoenigFlag]);
    // SiebenLegenOpt has three values but two boxes: 2 checks this one, 1 checks siebenZLegen_,
    // and 0 leaves both clear. A value of 1 together with two cards to draw also leaves both clear
    // and is read back as 0.
    siebenLegen_->setChecked(v[TDlgRegeln::SiebenLegenOpt] == 2);
    // Last of its page: it depends on the boxes written before it.
    siebenZLegen_->setChecked(v[TDlgRegeln::SiebenLegenOpt] == 1 && sieben_->Is(1) && !siebenWeiter_->isChecked());
}

// Assigns all seven integers and all fourteen flags, which TryRules and accept rely on when they
// pass a fresh RuleSet. A new option has to be added here and in WriteControls.
void TDlgRegelnWindow::ReadControls(RuleSet &set) const
{
    auto &v = set.ints;
    auto &f = set.flags;
    v[TDlgRegeln::StartKartenOpt] = startKarten_->value();
    v[TDlgRegeln::SiebenZiehenOpt] = sieben_->Value();
    v[TDlgRegeln::AchtRegelOpt] = acht_->Value();
    v[TDlgRegeln::NeunRegelOpt] = neun_->Value();
    v[TDlgRegeln::DameRegelOpt] = dame_->Value();
    v[TDlgRegeln::AsRegelOpt] = as_->Value();
    int siebenLegen = 0;
    if (siebenZLegen_->isChecked())
        siebenLegen = 1;
    // Tested last, so 2 wins if both boxes are checked.
    if (siebenLegen_->isChecked())
        siebenLegen = 2;
    v[TDlgRegeln::SiebenLegenOpt] = siebenLegen;
    f[TDlgRegeln::ReihUmFlag] = reihUm_->Is(1);
    f[TDlgRegeln::SiebenWeitergebenFlag] = siebenWeiter_->isChecked();
    f[TDlgRegeln::DameLegenFlag] = dameLegen_->isChecked();
    f[TDlgRegeln::AchtWeitergebenFlag] = achtWeiter_->isChecked();
    f[TDlgRegeln::BubeAktivFlag] = bube_->Is(1);
    f[TDlgRegeln::BubeAufBubeFlag] = bubeAufBube_->isChecked();
    f[TDlgRegeln::BubeAlleFarbenFlag] = bubeAlleFarben_->isChecked();
    f[TDlgRegeln::DameWeitergebenFlag] = dameWeiter_->isChecked();
    f[TDlgRegeln::GiltBeiStartFlag] = giltBeiStart_->isChecked();
    f[TDlgRegeln::GiltInRunde1Flag] = giltInRunde1_->isChecked();
    f[TDlgRegeln::ZiehenLegenFlag] = gleichLegen_->isChecked();
    f[TDlgRegeln::AllerletzteFlag] = allerletzte_->isChecked();
    f[TDlgRegeln::RundeFlag] = runde_->isChecked();
    f[TDlgRegeln::HerzKoenigFlag] = hKoenig_->isChecked();
}

// "Only the drawn card" needs exactly one card drawn, no passing on and no general permission to
// play after drawing; the first condition lists the opposite cases. This mirrors the rule in
// NormaliseSet.
void TDlgRegelnWindow::SiebenInterlock()
{
    Interlock(siebenZLegen_, !sieben_->Is(1) || siebenWeiter_->isChecked() || siebenLegen_->isChecked());
    // Runs second so that it sees the state in which the line above left siebenZLegen_.
    Interlock(siebenLegen_, siebenZLegen_->isChecked());
}

// Passing on conflicts with value 2, where the player must play again; the values 0 and 1 do not
// block the box.
void TDlgRegelnWindow::AchtInterlock()
{
    Interlock(achtWeiter_, acht_->Is(2));
}

// Either a nine with value 2 or an ace with value 3 changes the direction, and one of them is
// enough to block the box.
void TDlgRegelnWindow::NeunInterlock()
{
    Interlock(giltInRunde1_, neun_->Is(2) || as_->Is(3));
}

// Passing on conflicts with value 1, where a king has to answer the queen.
void TDlgRegelnWindow::DameInterlock()
{
    Interlock(dameWeiter_, dame_->Is(1));
}

void TDlgRegelnWindow::RunInterlocks()
{
    SiebenInterlock();
    AchtInterlock();
    NeunInterlock();
    DameInterlock();
}

void TDlgRegelnWindow::SetCaptions()
{
    // The captions are built from the templates each time and not from the present text, in which
    // the placeholders are already gone.
    tabs_->setTabText(BubePage, names_.SubstituteNames(QStringLiteral(" #B# "), false));
    tabs_->setTabText(DamePage, names_.SubstituteNames(QStringLiteral(" #D# "), false));
    tabs_->setTabText(AsPage, names_.SubstituteNames(QStringLiteral(" #A# "), false));
    bubeAufBube_->setText(names_.SubstituteNames(QStringLiteral("geht nicht auf #B#"), false));
}

void TDlgRegelnWindow::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, and at each showing, because the controls and
    // the names may have changed since the last one.
    RunInterlocks();
    SetCaptions();
    QDialog::showEvent(event);
}

bool TDlgRegelnWindow::Execute()
{
    // During a match the active set is the match set, so the dialog shows the rules being played,
    // with OK disabled.
    WriteControls(owner_.ActiveSet());
    ok_->setEnabled(!owner_.MatchMode());
    // exec() runs an event loop in which a match may start, so the mode is tested again. Without
    // this test the controls would be read into the match set.
    if (exec() != QDialog::Accepted || owner_.MatchMode())
        return false;
    // Match mode is off here, so the active set is the own set, the one SaveRules writes.
    ReadControls(owner_.ActiveSet());
    owner_.SaveRules(store_);
    return true;
}

void TDlgRegelnWindow::SetTrialRunner(TrialRunner runner)
{
    runner_ = std::move(runner);
    // Tests the member, since the parameter has been moved from; an empty runner hides the button
    // again.
    trial_->setVisible(bool(runner_));
}

void TDlgRegelnWindow::TryRules()
{
    if (!runner_)
        return;
    // The trial gets a separate set, so neither the own set nor the match set changes before OK.
    RuleSet shown;
    ReadControls(shown);
    // A cancelled trial returns nothing and leaves the earlier verdict in force.
    if (std::optional<TrialVerdict> verdict = runner_(this, shown))
        verdict_ = std::move(verdict);
}

// Warns only while the controls equal the rules that were tried. Changing one option after a bad
// trial lets OK pass without a question, and changing it back brings the question up again. Cancel
// is the default answer and returns without closing, so the dialog stays open for changes.
void TDlgRegelnWindow::accept()
{
    if (verdict_ && !verdict_->warning.isEmpty()) {
        RuleSet shown;
        ReadControls(shown);
        if (shown == verdict_->rules &&
            QMessageBox::warning(this, windowTitle(), verdict_->warning + QStringLiteral("\n\nTrotzdem übernehmen?"),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
            return;
    }
    QDialog::accept();
}
