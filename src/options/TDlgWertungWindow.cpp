// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgWertungWindow.h"

#include "platform/HelpRequest.h"

#include "options/TDlgAllgemein.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OptionWindowParts;

namespace
{

// Shows the scoring options on four tabs and moves them between the controls and a ScoringSet. The
// tables below tie each spin field to its option, and the constructor files the fields in edits_
// under the option's index, so WriteControls and ReadControls can copy the integers in one loop.
// The bonus scheme and the flags go through radio choices and a check box instead. Execute fills
// the controls from the active set, runs the dialog, and after OK outside a match reads them back
// and saves.
struct SpinInfo {
    TDlgWertung::Int option;
    const char *name;
    const char *label;
};

// The order matters: the first four rows fill the left column and the last four the right one.
// Rows 4 to 7 carry placeholders such as #B#, which SetCaptions replaces with card names.
const SpinInfo kPoints[] = {
    {TDlgWertung::PunkteSiebenOpt, "EditSieben", "Sieben"}, {TDlgWertung::PunkteAchtOpt, "EditAcht", "Acht"},
    {TDlgWertung::PunkteNeunOpt, "EditNeun", "Neun"},       {TDlgWertung::PunkteZehnOpt, "EditZehn", "Zehn"},
    {TDlgWertung::PunkteBubeOpt, "EditBube", "#B#"},        {TDlgWertung::PunkteDameOpt, "EditDame", "#D#"},
    {TDlgWertung::PunkteKoenigOpt, "EditKoenig", "#K#"},    {TDlgWertung::PunkteAsOpt, "EditAs", "#A#"},
};
const SpinInfo kFactors[] = {
    {TDlgWertung::Faktor1Opt, "EditFaktorErster", "1."},
    {TDlgWertung::Faktor2Opt, "EditFaktorZweiter", "2."},
    {TDlgWertung::Faktor3Opt, "EditFaktorDritter", "3."},
};
const SpinInfo kPremiums[] = {
    {TDlgWertung::Praemie1Opt, "EditPraemieErster", "1."},
    {TDlgWertung::Praemie2Opt, "EditPraemieZweiter", "2."},
    {TDlgWertung::Praemie3Opt, "EditPraemieDritter", "3."},
};
// Runs parallel to rows 4 to 7 of kPoints, so "LabelBube" belongs to the row of PunkteBubeOpt.
const char *const kPictureLabelNames[4] = {"LabelBube", "LabelDame", "LabelKoenig", "LabelAs"};

} // namespace

TDlgWertungWindow::TDlgWertungWindow(TDlgWertung &owner, const TDlgAllgemein &names, TZZRegistry &store,
                                     QWidget *parent)
    : QDialog(parent), owner_(owner), names_(names), store_(store)
{
    setObjectName(QStringLiteral("TDlgWertung"));
    setWindowTitle(QStringLiteral("Wertung"));
    auto *layout = new QVBoxLayout(this);
    tabs_ = AddPages(this, layout, "PageWertung");

    // Takes the limits from the option table, so a field accepts the same range that NormaliseSet
    // enforces, for example 1 to 360 for AnzSpieleOpt. The label pointer is passed on only where
    // the caption is changed later.
    auto spin = [this](QBoxLayout *page, const SpinInfo &info, QLabel **label = nullptr) {
        const IntOptionInfo &range = TDlgWertung::kIntOptions[info.option];
        edits_[info.option] =
            AddSpin(page, info.name, QString::fromUtf8(info.label), range.minimum, range.maximum, label);
    };

    QBoxLayout *p = AddPage(tabs_, QStringLiteral(" Partieende "));
    bisSpiele_ = new RadioChoice(this);
    // The values 1 and 0 of this choice and of bisLetzter_ stand for a set and a cleared flag;
    // WriteControls and ReadControls rely on that.
    bisSpiele_->Add(p, "CheckBisSpiele", QStringLiteral("nach Einzelspielen"), 1);
    spin(AddIndented(p), {TDlgWertung::AnzSpieleOpt, "EditBisSpiele", "Anzahl"});
    bisSpiele_->Add(p, "CheckBisPunkte", QStringLiteral("bis Obergrenze"), 0);
    spin(AddIndented(p), {TDlgWertung::AnzPunkteOpt, "EditBisPunkte", "Punkte"});
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Spielende "));
    bisLetzter_ = new RadioChoice(this);
    bisLetzter_->Add(p, "CheckBisLetzter", QStringLiteral("wenn nur noch einer übrig ist"), 1);
    bisLetzter_->Add(p, "CheckBisErster", QStringLiteral("sobald einer alle Karten los ist"), 0);
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Punkte "));
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);
    p->addLayout(columns);
    for (int k = 0; k < 8; ++k) {
        QLabel *label = nullptr;
        spin(k < 4 ? left : right, kPoints[k], &label);
        // Only these four labels are kept, shifted by 4: k = 4 goes to pictureLabels_[0].
        if (k >= 4) {
            label->setObjectName(QLatin1String(kPictureLabelNames[k - 4]));
            pictureLabels_[k - 4] = label;
        }
    }
    p->addSpacing(8);
    zibZibDoppelt_ = AddCheck(p, "CheckZibZibDoppelt", QStringLiteral("doppelt, wurde #B# zuletzt gelegt"));
    AddLabel(p, QStringLiteral("( Zib Zib )"));
    p->addStretch(1);

    p = AddPage(tabs_, QStringLiteral(" Bonus "));
    // The values 0 to 3 are the numbers kept in BonusOpt and tested by BonusAddieren,
    // BonusMalnehmen and BonusPraemie, so they must not be renumbered.
    bonus_ = new RadioChoice(this);
    bonus_->Add(p, "CheckKeinBonus", QStringLiteral("ohne Bonus"), 0);
    bonus_->Add(p, "CheckAddieren", QStringLiteral("für Vorplatzierte addieren"), 1);
    bonus_->Add(p, "CheckMalnehmen", QStringLiteral("Malnehmen"), 2);
    QBoxLayout *factors = AddIndented(p);
    for (const SpinInfo &info : kFactors)
        spin(factors, info);
    bonus_->Add(p, "CheckPraemie", QStringLiteral("Punkte-Prämie"), 3);
    QBoxLayout *premiums = AddIndented(p);
    for (const SpinInfo &info : kPremiums)
        spin(premiums, info);
    p->addStretch(1);

    ok_ = AddButtons(this, layout, HelpContext::Wertung);
    // Needs all the controls to exist, hence the place at the end. It gives them a defined state
    // before the first Execute.
    WriteControls(TDlgWertung::Defaults());
}

void TDlgWertungWindow::WriteControls(const ScoringSet &set)
{
    for (int k = 0; k < ScoringSet::kIntCount; ++k)
        if (edits_[k])
            edits_[k]->setValue(set.ints[k]);
    bonus_->SetValue(set.ints[TDlgWertung::BonusOpt]);
    bisSpiele_->SetValue(set.flags[TDlgWertung::NachEinzelspielenFlag] ? 1 : 0);
    bisLetzter_->SetValue(set.flags[TDlgWertung::BisEinerUebrigFlag] ? 1 : 0);
    zibZibDoppelt_->setChecked(set.flags[TDlgWertung::DoppeltBeiBubeFlag]);
}

void TDlgWertungWindow::ReadControls(ScoringSet &set) const
{
    for (int k = 0; k < ScoringSet::kIntCount; ++k)
        if (edits_[k])
            set.ints[k] = edits_[k]->value();
    // Fills the one integer the loop above has skipped.
    set.ints[TDlgWertung::BonusOpt] = bonus_->Value();
    set.flags[TDlgWertung::NachEinzelspielenFlag] = bisSpiele_->Is(1);
    set.flags[TDlgWertung::BisEinerUebrigFlag] = bisLetzter_->Is(1);
    set.flags[TDlgWertung::DoppeltBeiBubeFlag] = zibZibDoppelt_->isChecked();
}

// Starts from the texts with placeholders each time, not from the captions on show, in which the
// placeholders are already replaced and a changed name could no longer be inserted.
void TDlgWertungWindow::SetCaptions()
{
    for (int k = 0; k < 4; ++k)
        pictureLabels_[k]->setText(names_.SubstituteNames(QLatin1String(kPoints[k + 4].label), false));
    zibZibDoppelt_->setText(names_.SubstituteNames(QStringLiteral("doppelt, wurde #B# zuletzt gelegt"), false));
}

void TDlgWertungWindow::showEvent(QShowEvent *event)
{
    // Done at each showing, so card names changed since the last one appear in the captions.
    SetCaptions();
    QDialog::showEvent(event);
}

bool TDlgWertungWindow::Execute()
{
    // In match mode the active set is the match set, so the dialog shows the rules of the running
    // match, with OK disabled.
    WriteControls(owner_.ActiveSet());
    ok_->setEnabled(!owner_.MatchMode());
    tabs_->setFocus();
    if (exec() != QDialog::Accepted || owner_.MatchMode())
        return false;
    // Reached only outside match mode, where the active set is the own set that SaveScoring
    // writes.
    ReadControls(owner_.ActiveSet());
    owner_.SaveScoring(store_);
    return true;
}
