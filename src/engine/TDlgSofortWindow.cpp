// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TDlgSofortWindow.h"

#include "platform/HelpRequest.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Asks whether a drawn card is to be laid at once, with a box to announce a Runde along with it.
// The constructor builds the widgets once and ties the two buttons to accept and reject. AskPlay
// then sets the picture, resets the box and runs the dialog modally for each question. The box
// keeps its state after closing, so GetRunde is to be read after AskPlay returns and before the
// next call.
TDlgSofortWindow::TDlgSofortWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgSofort"));
    setWindowTitle(QStringLiteral("Karte paßt!"));
    HelpRequest::Attach(this, HelpContext::Sofort);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("BildKarte"));
    picture_->setFixedSize(71, 96);

    auto *question = new QLabel(QStringLiteral("Ablegen ?"), this);
    QFont bold = question->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    question->setFont(bold);

    checkRunde_ = new QCheckBox(QStringLiteral("Runde"), this);
    checkRunde_->setObjectName(QStringLiteral("CheckRunde"));

    yes_ = new QPushButton(QStringLiteral("&Ja"), this);
    yes_->setObjectName(QStringLiteral("BtnJa"));
    auto *no = new QPushButton(QStringLiteral("&Nein"), this);
    no->setObjectName(QStringLiteral("BtnNein"));
    yes_->setDefault(true);
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(picture_, 0, 0, 3, 1);
    grid->addWidget(question, 0, 1, Qt::AlignCenter);
    grid->addWidget(checkRunde_, 1, 1, Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(yes_);
    buttons->addWidget(no);
    grid->addLayout(buttons, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

bool TDlgSofortWindow::AskPlay(const QPixmap &picture, bool rundeOffered)
{
    picture_->setPixmap(picture);
    checkRunde_->setEnabled(true);
    // The dialog is reused, so a tick from the previous question has to go; with the box disabled
    // below, GetRunde then gives false.
    checkRunde_->setChecked(false);
    checkRunde_->setEnabled(rundeOffered);
    yes_->setFocus();
    // Escape and the window's close button end in reject as well, so they count as no.
    return exec() == QDialog::Accepted;
}

bool TDlgSofortWindow::GetRunde() const
{
    return checkRunde_->isChecked();
}
