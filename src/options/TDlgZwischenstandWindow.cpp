// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgZwischenstandWindow.h"

#include "platform/HelpRequest.h"

#include "options/ResultGrid.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{

// Long enough to read the totals, short enough that a match goes on by itself.
constexpr int kAutoOkMs = 10000;

} // namespace

// Builds two grids side by side that look like one table: names and totals on the left, the extra
// columns on the right, hidden until SetExtras shows them. The timer is only prepared here;
// showEvent starts it and done stops it.
TDlgZwischenstandWindow::TDlgZwischenstandWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgZwischenstand"));
    setWindowTitle(QStringLiteral("Zwischenergebnis"));
    HelpRequest::Attach(this, HelpContext::Zwischenstand);
    grid_ = new ResultGrid(2, 7, {175, 87}, this);
    grid_->SetCell(0, 0, QStringLiteral("Teilnehmer"));
    grid_->SetCell(0, 1, QStringLiteral("Punkte"));
    grid_->setFixedHeight(7 * grid_->rowHeight(0) + 2 * grid_->frameWidth());
    extra_ = new ResultGrid(2, 7, {50, 87}, this);
    extra_->setObjectName(QStringLiteral("FExtras"));
    extra_->SetCell(0, 0, QStringLiteral("Platz"));
    extra_->SetCell(0, 1, QStringLiteral("dieses Spiel"));
    extra_->setFixedHeight(grid_->height());
    extra_->hide();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BtnOK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel_->setObjectName(QStringLiteral("BtnCancel"));
    cancel_->setVisible(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Calls done directly, since reject is overridden and would turn the cancel into OK while
    // closeCancels_ is false.
    connect(cancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto *layout = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(grid_);
    grids->addWidget(extra_);
    layout->addLayout(grids);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    // Lets the window follow its contents when SetExtras changes the grids' height or shows the
    // extra columns.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setSingleShot(true);
    timer_.setInterval(kAutoOkMs);
    // Running out of time takes the same path as a click on OK.
    connect(&timer_, &QTimer::timeout, ok_, &QPushButton::click);
    grid_->ParkSelection();
}

void TDlgZwischenstandWindow::SetRow(int seat, const QString &name, std::optional<int> total)
{
    if (seat < 1 || seat > 4)
        return;
    grid_->SetCell(seat, 0, name);
    grid_->SetCell(seat, 1, total ? QString::number(*total) : QString());
}

// Both arrays are indexed by seat, so element 0 is not read. A player count outside 1 to 4 acts
// like 0.
void TDlgZwischenstandWindow::SetExtras(int players, const std::array<int, 5> &places,
                                        const std::array<int, 5> &gamePoints)
{
    const bool shown = players >= 1 && players <= 4;
    for (int seat = 1; seat <= 4; ++seat) {
        const bool plays = !shown || seat <= players;
        grid_->setRowHidden(seat, !plays);
        extra_->setRowHidden(seat, !plays);
        extra_->SetCell(seat, 0, shown && plays ? QStringLiteral("%1.").arg(places[seat]) : QString());
        extra_->SetCell(seat, 1, shown && plays ? QString::number(gamePoints[seat]) : QString());
    }
    extra_->setVisible(shown);
    // The header and the two empty rows always stay: 2 players give 5 visible rows, 4 players the
    // full 7.
    const int rows = shown ? 3 + players : 7;
    grid_->setFixedHeight(rows * grid_->rowHeight(0) + 2 * grid_->frameWidth());
    extra_->setFixedHeight(grid_->height());
}

bool TDlgZwischenstandWindow::ShowModal(bool closeCancels)
{
    // Set before exec, because reject reads it while the window is open.
    closeCancels_ = closeCancels;
    return exec() == QDialog::Accepted;
}

void TDlgZwischenstandWindow::PressCancel()
{
    // Without an open window there is nothing to cancel, and the call has no effect.
    if (isVisible())
        cancel_->click();
}

void TDlgZwischenstandWindow::showEvent(QShowEvent *event)
{
    // Each showing gets the full time again.
    timer_.start();
    QDialog::showEvent(event);
}

void TDlgZwischenstandWindow::reject()
{
    // The close box and Esc arrive here; the hidden "Abbruch" does not.
    if (closeCancels_)
        QDialog::reject();
    else
        accept();
}

// OK, the timer and both ways of cancelling end here, so the timer cannot fire after the window
// has closed.
void TDlgZwischenstandWindow::done(int result)
{
    timer_.stop();
    QDialog::done(result);
}
