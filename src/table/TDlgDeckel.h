// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class TZibLibDecks;

// "Deckblatt aussuchen": a strip of the backs of one deck library; a click
// on a back chooses it.
class TDlgDeckel : public QDialog
{
    Q_OBJECT
public:
    TDlgDeckel(const TZibLibDecks &decks, const QString &file, QWidget *parent = nullptr);

    // The chosen back's number after OK, otherwise 0 (also OK without a choice).
    int Chosen() const { return chosen_; }
    // The dialog for one use: the number chosen, 0 for none.
    static int ChooseBack(const TZibLibDecks &decks, const QString &file, QWidget *parent);

private:
    int chosen_ = 0;
};
