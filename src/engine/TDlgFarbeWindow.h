// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QPushButton;

// "Welche Farbe jetzt?": the suit wished after a Bube.
class TDlgFarbeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFarbeWindow(QWidget *parent = nullptr);

    // Shows the four suits with the names in force (Karo, Herz, Pik, Kreuz
    // order) and German or French symbols; returns the chosen suit 1 ... 4.
    // Closing without a button keeps the preselection (1 when outside 1 ... 4).
    int ChooseSuitDialog(int preselected, bool germanSuits, const QStringList &suitNames);

    QPushButton *SuitButton(int suit) const { return buttons_[suit - 1]; }
    // The suit an arrow key moves to from suit, as the buttons are laid
    // out; suit itself at the edge or for another key.
    static int SuitAfterArrow(int suit, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QPushButton *, 4> buttons_{};
    int result_ = 1;
};
