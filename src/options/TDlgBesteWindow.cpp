// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgBesteWindow.h"

#include "platform/HelpRequest.h"

#include "options/ResultGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Rows shown: the header and ten places; the spare row stays below.
constexpr int kVisibleRows = TDlgBeste::kPlaces + 1;

} // namespace

// Builds the window once; ShowList then reuses it for each showing. The grid gets all kRows rows,
// and the header texts are set here because ShowGrid leaves row 0 alone.
TDlgBesteWindow::TDlgBesteWindow(TDlgBeste &owner, TZZRegistry &store, QWidget *parent)
    : QDialog(parent), owner_(owner), store_(store)
{
    setObjectName(QStringLiteral("TDlgBeste"));
    setWindowTitle(QStringLiteral("Bestenliste"));
    HelpRequest::Attach(this, HelpContext::Bestenliste);
    // The place column is as wide as "10.>" needs in the font in use.
    const int placeWidth = std::max(23, fontMetrics().horizontalAdvance(QStringLiteral("10.>")) + 8);
    grid_ = new ResultGrid(TDlgBeste::kColumns, TDlgBeste::kRows, {placeWidth, 173, 64, 64}, this);
    grid_->SetCell(0, TDlgBeste::NameColumn, QStringLiteral("Teilnehmer"));
    grid_->SetCell(0, TDlgBeste::PointsColumn, QStringLiteral("Punkte"));
    grid_->SetCell(0, TDlgBeste::GamesColumn, QStringLiteral("Spiele"));
    // Eleven row heights plus the frame at top and bottom, so row 11, the spare one, falls below
    // the visible part.
    grid_->setFixedHeight(kVisibleRows * grid_->rowHeight(0) + 2 * grid_->frameWidth());

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto *loeschen = new QPushButton(QStringLiteral("Löschen"), this);
    loeschen->setObjectName(QStringLiteral("BtnLoeschen"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // reject() makes exec() return Rejected, so ShowList of the owner gets false and does not
    // write the deleted list back.
    connect(loeschen, &QPushButton::clicked, this, [this] {
        owner_.Loeschen(store_);
        reject();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(loeschen);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    headline_ = new QLabel(this);
    headline_->setObjectName(QStringLiteral("LabelSieger"));
    headline_->setTextFormat(Qt::PlainText);
    headline_->setWordWrap(true);
    QFont bold = headline_->font();
    bold.setBold(true);
    headline_->setFont(bold);
    headline_->hide();
    layout->addWidget(headline_);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    // The dialog follows its size hint, so it grows and shrinks as the headline appears or hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid_->ParkSelection();
}

void TDlgBesteWindow::ShowGrid(const TDlgBeste::Grid &cells)
{
    for (int r = 1; r < TDlgBeste::kRows; ++r)
        for (int c = 0; c < TDlgBeste::kColumns; ++c)
            grid_->SetCell(r, c, cells[r][c]);
    grid_->ParkSelection();
    grid_->scrollToTop();
}

bool TDlgBesteWindow::ShowList()
{
    // The owner fills its cells before it calls the lambda and stores or drops them after it
    // returns, so the modal exec() has to run inside the callback.
    const bool ok = owner_.ShowList(store_, [this](const TDlgBeste::Grid &cells) {
        ShowGrid(cells);
        return exec() == QDialog::Accepted;
    });
    // The owner has emptied its cells by now; copying them again clears the old results from the
    // widget, and the next line limits the headline to one showing.
    ShowGrid(owner_.Cells());
    SetHeadline(QString());
    return ok;
}

void TDlgBesteWindow::SetHeadline(const QString &text)
{
    headline_->setText(text);
    headline_->setVisible(!text.isEmpty());
}
