// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TDlgStatistik.h"

#include "options/TZZRegistry.h"
#include "platform/HelpRequest.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

using Figures = MatchStatistics::Figures;

const char *const kRowCaptions[TDlgStatistik::kRowCount] = {
    "Partien gespielt", "Partien gewonnen", "Spiele gespielt",    "Spiele gewonnen",
    "Beste Punktzahl",  "Punkte im Schnitt", "Längste Siegesserie",
};
const char *const kRowNames[TDlgStatistik::kRowCount] = {
    "Partien", "PartienGewonnen", "Spiele", "SpieleGewonnen", "BestePunkte", "Schnitt", "LaengsteSerie",
};
const char *const kKindCaptions[MatchStatistics::kKindCount] = {"Allein gegen den Computer", "Im Netzwerk"};
const char *const kKindNames[MatchStatistics::kKindCount] = {"Allein", "Netz"};
// Columns left to right, and the seat count each shows.
const char *const kColumnCaptions[4] = {"2 Spieler", "3 Spieler", "4 Spieler", "Gesamt"};
constexpr int kColumnPlayers[4] = {2, 3, 4, MatchStatistics::kAllSeats};
const QString kNone = QStringLiteral("–");

QString Number(int n)
{
    return QLocale(QLocale::German).toString(n);
}

QString WithShare(int won, int played)
{
    if (played <= 0)
        return Number(won);
    return QStringLiteral("%1 (%2 %)").arg(Number(won)).arg(int((won * 100LL + played / 2) / played));
}

} // namespace

QString TDlgStatistik::Text(const Figures &f, Row row)
{
    switch (row) {
    case Matches:
        return Number(f.matches);
    case MatchesWon:
        return WithShare(f.matchesWon, f.matches);
    case Games:
        return Number(f.games);
    case GamesWon:
        return WithShare(f.gamesWon, f.games);
    case BestPoints:
        return f.matches > 0 ? Number(f.bestPoints) : kNone;
    case AveragePoints:
        return f.matches > 0 ? Number(f.AveragePoints()) : kNone;
    case LongestStreak:
        return Number(f.longestStreak);
    case kRowCount:
        break;
    }
    return {};
}

TDlgStatistik::TDlgStatistik(MatchStatistics &statistics, TZZRegistry &store, QWidget *parent)
    : QDialog(parent), statistics_(statistics), store_(store)
{
    setObjectName(QStringLiteral("TDlgStatistik"));
    setWindowTitle(QStringLiteral("Statistik"));
    HelpRequest::Attach(this, HelpContext::Statistik);
    auto *layout = new QVBoxLayout(this);
    for (int kind = 0; kind < MatchStatistics::kKindCount; ++kind) {
        auto *group = new QGroupBox(QString::fromUtf8(kKindCaptions[kind]), this);
        group->setObjectName(QStringLiteral("Gruppe") + QLatin1String(kKindNames[kind]));
        auto *grid = new QGridLayout(group);
        grid->setHorizontalSpacing(18);
        for (int c = 0; c < kColumns; ++c) {
            auto *head = new QLabel(QString::fromUtf8(kColumnCaptions[c]), group);
            QFont bold = head->font();
            bold.setBold(true);
            head->setFont(bold);
            grid->addWidget(head, 0, c + 1, Qt::AlignRight);
        }
        for (int r = 0; r < kRowCount; ++r) {
            grid->addWidget(new QLabel(QString::fromUtf8(kRowCaptions[r]), group), r + 1, 0);
            for (int c = 0; c < kColumns; ++c) {
                auto *cell = new QLabel(group);
                cell->setObjectName(QStringLiteral("Wert%1%2%3")
                                        .arg(QLatin1String(kKindNames[kind]),
                                             kColumnPlayers[c] ? QString::number(kColumnPlayers[c])
                                                               : QStringLiteral("Gesamt"),
                                             QLatin1String(kRowNames[r])));
                cell->setTextFormat(Qt::PlainText);
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                cell->setAccessibleName(QStringLiteral("%1, %2, %3")
                                            .arg(QString::fromUtf8(kKindCaptions[kind]),
                                                 QString::fromUtf8(kColumnCaptions[c]),
                                                 QString::fromUtf8(kRowCaptions[r])));
                grid->addWidget(cell, r + 1, c + 1);
                cells_[kind][r][c] = cell;
            }
        }
        layout->addWidget(group);
    }
    auto *note = new QLabel(QStringLiteral("Die Demo wird nicht gezählt."), this);
    note->setEnabled(false);
    layout->addWidget(note);

    reset_ = new QPushButton(QStringLiteral("&Zurücksetzen"), this);
    reset_->setObjectName(QStringLiteral("BtnZuruecksetzen"));
    reset_->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("BtnSchliessen"));
    close->setDefault(true);
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), this);
    help->setObjectName(QStringLiteral("BtnHilfe"));
    help->setAutoDefault(false);
    HelpRequest::AttachButton(help, HelpContext::Statistik);
    connect(reset_, &QPushButton::clicked, this, &TDlgStatistik::ResetAfterQuestion);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Fill();
}

QLabel *TDlgStatistik::Cell(MatchStatistics::Kind kind, int players, Row row) const
{
    if (kind < 0 || kind >= MatchStatistics::kKindCount || row < 0 || row >= kRowCount)
        return nullptr;
    for (int c = 0; c < kColumns; ++c)
        if (kColumnPlayers[c] == players)
            return cells_[kind][row][c];
    return nullptr;
}

void TDlgStatistik::Fill()
{
    for (int kind = 0; kind < MatchStatistics::kKindCount; ++kind)
        for (int c = 0; c < kColumns; ++c) {
            const Figures &f = statistics_.Of(MatchStatistics::Kind(kind), kColumnPlayers[c]);
            for (int r = 0; r < kRowCount; ++r)
                cells_[kind][r][c]->setText(Text(f, Row(r)));
        }
}

void TDlgStatistik::ShowModal()
{
    statistics_.Load(store_);
    Fill();
    exec();
}

void TDlgStatistik::ResetAfterQuestion()
{
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    QStringLiteral("Die Statistik wirklich zurücksetzen? Alle gezählten Partien und Spiele gehen "
                                   "verloren."),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    if (box.exec() != QMessageBox::Ok)
        return;
    statistics_.Reset(store_);
    Fill();
}
