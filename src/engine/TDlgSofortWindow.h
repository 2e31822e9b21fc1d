// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// "Karte paßt!": offers a just drawn card for laying at once.
class TDlgSofortWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSofortWindow(QWidget *parent = nullptr);

    // Shows the card modally; true exactly when closed with "&Ja". The "Runde"
    // box is enabled only when runde is offered.
    bool AskPlay(const QPixmap &picture, bool rundeOffered);
    // Whether "Runde" was ticked when the prompt closed.
    bool GetRunde() const;

private:
    QLabel *picture_ = nullptr;
    QCheckBox *checkRunde_ = nullptr;
    QPushButton *yes_ = nullptr;
};
