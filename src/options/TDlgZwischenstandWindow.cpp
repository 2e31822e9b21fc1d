#include "options/TDlgZwischenstandWindow.h"

#include "platform/HelpRequest.h"

#include "options/ResultGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Long enough to read the totals, short enough that a match goes on by itself.
constexpr int kAutoOkMs = 10000;

} // namespace

TDlgZwischenstandWindow::TDlgZwischenstandWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgZwischenstand"));
    setWindowTitle(QStringLiteral("Zwischenergebnis"));
    HelpRequest::Attach(this, HelpContext::Zwischenstand);
    grid_ = new ResultGrid(2, 7, {175, 87}, this);
    grid_->SetCell(0, 0, QStringLiteral("Teilnehmer"));
    grid_->SetCell(0, 1, QStringLiteral("Punkte"));
    grid_->setFixedHeight(7 * grid_->rowHeight(0) + 2 * grid_->frameWidth());

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BtnOK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel_->setObjectName(QStringLiteral("BtnCancel"));
    cancel_->setVisible(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setSingleShot(true);
    timer_.setInterval(kAutoOkMs);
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

bool TDlgZwischenstandWindow::ShowModal(bool closeCancels)
{
    closeCancels_ = closeCancels;
    return exec() == QDialog::Accepted;
}

void TDlgZwischenstandWindow::PressCancel()
{
    if (isVisible())
        cancel_->click();
}

void TDlgZwischenstandWindow::showEvent(QShowEvent *event)
{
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

void TDlgZwischenstandWindow::done(int result)
{
    timer_.stop();
    QDialog::done(result);
}
