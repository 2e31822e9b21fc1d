#pragma once

#include <QDialog>
#include <QTimer>

class QPushButton;
class ResultGrid;

// "Zwischenergebnis": every seat's match total after a single game; closes
// by itself with OK after ten seconds.
class TDlgZwischenstandWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgZwischenstandWindow(QWidget *parent = nullptr);

    // Seat 1 ... 4: name and total; other seats are ignored.
    void SetRow(int seat, const QString &name, int total);
    // Shows the window modally; true for OK (also by the timer), false for
    // the cancel result (the hidden "Abbruch" or the close box).
    bool ShowModal();
    // Presses the hidden "Abbruch" (a new single game of the dealer).
    void PressCancel();

    ResultGrid *Grid() const { return grid_; }
    QTimer &Timer() { return timer_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    ResultGrid *grid_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QTimer timer_;
};
