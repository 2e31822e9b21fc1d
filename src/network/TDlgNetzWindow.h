// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class TDlgNetz;

// "Start des Netzwerkspiels": the waiting dialog of a network session. It
// shows what TDlgNetz reports and hands the buttons to it; the close box and
// Esc count as "Abbruch".
class TDlgNetzWindow : public QDialog
{
    Q_OBJECT
public:
    // inet: the program was started with "/INET", which shows the pause spinner.
    TDlgNetzWindow(TDlgNetz &netz, bool inet, QWidget *parent = nullptr);

    QLabel *LabelWasPassiert() const { return wasPassiert_; }
    QLabel *LabelWerDa() const { return werDa_; }
    QPushButton *ButtonOK() const { return ok_; }
    QPushButton *ButtonAbbruch() const { return abbruch_; }
    QSpinBox *SpinPause() const { return pause_; }

    // The "/INET" switch among the program's arguments.
    static bool HasInetSwitch(const QStringList &arguments);

    void reject() override;

private:
    void ShowLabels();

    TDlgNetz &netz_;
    QLabel *wasPassiert_ = nullptr;
    QLabel *werDa_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *abbruch_ = nullptr;
    QSpinBox *pause_ = nullptr;
};
