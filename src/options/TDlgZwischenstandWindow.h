// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

#include <array>
#include <optional>

class QPushButton;
class ResultGrid;

// "Zwischenergebnis": every seat's match total after a single game; closes
// by itself with OK after ten seconds.
class TDlgZwischenstandWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgZwischenstandWindow(QWidget *parent = nullptr);

    // Seat 1 ... 4: name and total (none: the row stays empty); other seats are ignored.
    void SetRow(int seat, const QString &name, std::optional<int> total);
    // Beside the grid: the place and the points of the single game just
    // ended for seats 1 ... players; the rows of seats that do not play are
    // hidden. Players 0 hides the extra columns and shows all rows again.
    void SetExtras(int players, const std::array<int, 5> &places, const std::array<int, 5> &gamePoints);
    ResultGrid *ExtraGrid() const { return extra_; }
    // Shows the window modally; true for OK (also by the timer), false for
    // the cancel result of the hidden "Abbruch". The close box and Esc give
    // the cancel result only when closeCancels is set (a network client's
    // match, where the dealer goes on); elsewhere nobody would start the next
    // single game, so they count as OK.
    bool ShowModal(bool closeCancels = false);
    // Presses the hidden "Abbruch" (a new single game of the dealer).
    void PressCancel();

    ResultGrid *Grid() const { return grid_; }
    QTimer &Timer() { return timer_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void reject() override;

private:
    ResultGrid *grid_ = nullptr;
    ResultGrid *extra_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QTimer timer_;
    bool closeCancels_ = false;
};
