// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/TDlgBeste.h"

#include <QDialog>

class QLabel;
class ResultGrid;
class TZZRegistry;

// "Bestenliste": shows the grid of its owner while the list is open;
// "Löschen" deletes the stored list and closes with the abort result.
class TDlgBesteWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgBesteWindow(TDlgBeste &owner, TZZRegistry &store, QWidget *parent = nullptr);

    // Fills, shows and stores the list (on OK); the offered results are gone afterwards.
    bool ShowList();
    // A line above the list at its next showing only (the winner of the match just ended).
    void SetHeadline(const QString &text);
    QLabel *Headline() const { return headline_; }

    ResultGrid *Grid() const { return grid_; }

private:
    void ShowGrid(const TDlgBeste::Grid &cells);

    TDlgBeste &owner_;
    TZZRegistry &store_;
    ResultGrid *grid_ = nullptr;
    QLabel *headline_ = nullptr;
};
