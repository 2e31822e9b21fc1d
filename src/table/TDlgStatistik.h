// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/MatchStatistics.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class TZZRegistry;

// "Statistik": the person's figures, for matches alone and network matches,
// by seat count and in total; "Zurücksetzen" clears them after a question.
class TDlgStatistik : public QDialog
{
    Q_OBJECT
public:
    enum Row { Matches, MatchesWon, Games, GamesWon, BestPoints, AveragePoints, LongestStreak, kRowCount };

    TDlgStatistik(MatchStatistics &statistics, TZZRegistry &store, QWidget *parent = nullptr);

    // Reads the stored figures (another instance may have counted), shows them modally.
    void ShowModal();
    // Shows the figures held now.
    void Fill();
    // After the question: every figure 0 and the stored ones removed.
    void ResetAfterQuestion();

    // The shown text of a figure; players 2 ... 4 or MatchStatistics::kAllSeats.
    QLabel *Cell(MatchStatistics::Kind kind, int players, Row row) const;
    QPushButton *ResetButton() const { return reset_; }
    // The text of a figure as the window shows it.
    static QString Text(const MatchStatistics::Figures &figures, Row row);

private:
    static constexpr int kColumns = 4; // two, three, four seats, all together
    MatchStatistics &statistics_;
    TZZRegistry &store_;
    std::array<std::array<std::array<QLabel *, kColumns>, kRowCount>, MatchStatistics::kKindCount> cells_{};
    QPushButton *reset_ = nullptr;
};
