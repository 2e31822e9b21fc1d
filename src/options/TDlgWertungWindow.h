// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/OptionWindowParts.h"
#include "options/TDlgWertung.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDlgAllgemein;
class TZZRegistry;

// The scoring dialog "Wertung": like the rules dialog, without interlocks.
class TDlgWertungWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgWertungWindow(TDlgWertung &owner, const TDlgAllgemein &names, TZZRegistry &store, QWidget *parent = nullptr);

    bool Execute();
    void WriteControls(const ScoringSet &set);
    void ReadControls(ScoringSet &set) const;
    void SetCaptions();

    QPushButton *OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDlgWertung &owner_;
    const TDlgAllgemein &names_;
    TZZRegistry &store_;
    QTabWidget *tabs_ = nullptr;
    QPushButton *ok_ = nullptr;
    // The spin fields of the integer options in option order; the bonus
    // scheme (option 11) is the radio choice and has no field.
    std::array<QSpinBox *, ScoringSet::kIntCount> edits_{};
    std::array<QLabel *, 4> pictureLabels_{};
    RadioChoice *bonus_ = nullptr;
    RadioChoice *bisSpiele_ = nullptr;
    RadioChoice *bisLetzter_ = nullptr;
    QCheckBox *zibZibDoppelt_ = nullptr;
};
