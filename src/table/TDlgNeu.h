// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/ServerHistory.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TZZRegistry;

// "Spiel starten": how the next match is played and with how many players.
class TDlgNeu : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Cancelled = 0, Alone = 1, Join = 2, Dealer = 3, Demo = 4 };

    TDlgNeu(TZZRegistry &store, QWidget *parent = nullptr);

    // Shows the dialog modally and returns the chosen mode.
    int Execute();
    int PlayerCount() const;
    QString ServerName() const;
    bool WithoutComputers() const;

    QRadioButton *ModeButton(Mode mode) const;
    QComboBox *ServerField() const { return server_; }

    void done(int result) override;

private:
    TZZRegistry &store_;
    ServerHistory history_;
    QSpinBox *players_ = nullptr;
    QRadioButton *alleine_ = nullptr, *mitspielen_ = nullptr, *kartengeber_ = nullptr, *demo_ = nullptr;
    QComboBox *server_ = nullptr;
    QCheckBox *ohneComputer_ = nullptr;
    QLabel *computerName_ = nullptr;
};
