// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TDlgNeu.h"

#include "platform/HelpRequest.h"

#include "options/OptionWindowParts.h"
#include "options/TZZRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDlgNeu::TDlgNeu(TZZRegistry &store, QWidget *parent) : QDialog(parent), store_(store)
{
    setObjectName(QStringLiteral("TDlgNeu"));
    setWindowTitle(QStringLiteral("Spiel starten"));

    auto *layout = new QVBoxLayout(this);
    auto *count = new QHBoxLayout;
    auto *countLabel = new QLabel(QStringLiteral("Anzahl Spieler"), this);
    players_ = new QSpinBox(this);
    players_->setObjectName(QStringLiteral("EditAnzSpieler"));
    players_->setRange(2, 4);
    players_->setValue(4);
    countLabel->setBuddy(players_);
    count->addWidget(countLabel);
    count->addWidget(players_);
    count->addStretch(1);
    layout->addLayout(count);

    // Adds each button to the layout as it is made, so the order of the calls is the order of the
    // rows. The buttons share the dialog as parent, and Qt therefore lets only one of them be
    // checked at a time.
    auto radio = [this, layout](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, this);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    alleine_ = radio("CheckAlleine", QStringLiteral("alleine gegen den Computer"));
    alleine_->setChecked(true);
    mitspielen_ = radio("CheckMitspielen", QStringLiteral("bei Netzwerkspiel mitmachen"));
    auto *serverRow = new QHBoxLayout;
    auto *serverLabel = new QLabel(QStringLiteral("Servername"), this);
    server_ = new QComboBox(this);
    server_->setObjectName(QStringLiteral("EditServer"));
    server_->setEditable(true);
    // Enter in the field must not add an entry to the combo box by itself: the list comes from
    // history_.
    server_->setInsertPolicy(QComboBox::NoInsert);
    server_->setMinimumWidth(180);
    serverLabel->setBuddy(server_);
    serverRow->addSpacing(20);
    serverRow->addWidget(serverLabel);
    serverRow->addWidget(server_, 1);
    layout->addLayout(serverRow);
    kartengeber_ = radio("CheckKartengeber", QStringLiteral("Kartengeber im Netzwerk sein"));
    ohneComputer_ = new QCheckBox(QStringLiteral("ohne Computerspieler"), this);
    ohneComputer_->setObjectName(QStringLiteral("CheckOhneComputer"));
    auto *ohneRow = new QHBoxLayout;
    ohneRow->addSpacing(20);
    ohneRow->addWidget(ohneComputer_);
    layout->addLayout(ohneRow);
    demo_ = radio("CheckDemo", QStringLiteral("Demo"));

    computerName_ = new QLabel(QStringLiteral("Computer:"), this);
    computerName_->setObjectName(QStringLiteral("LabelCName"));
    computerName_->setTextFormat(Qt::PlainText);
    layout->addWidget(computerName_);

    OptionWindowParts::AddButtons(this, layout, HelpContext::Starten);
    // Ties the window to the size its layout asks for; it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked comes only from the person, so checking the button from code leaves the focus alone.
    connect(mitspielen_, &QRadioButton::clicked, server_, [this] { server_->setFocus(); });
    connect(server_, &QComboBox::activated, this, [this](int index) { history_.Select(index); });
    // A text that history_ already holds is not set a second time.
    connect(server_, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (text != history_.Text())
            history_.SetText(text);
    });
}

int TDlgNeu::Execute()
{
    history_.Fill(store_);
    {
        // Without the block, clear() and addItems() would report changed texts, and the handler
        // above would overwrite the text in history_ before it is put into the field. The scope
        // ends before exec(), so typing is followed again.
        const QSignalBlocker block(server_);
        server_->clear();
        server_->addItems(history_.Entries());
        server_->setCurrentIndex(history_.Selected());
        server_->setEditText(history_.Text());
    }
    players_->setFocus();
    computerName_->setText(QStringLiteral("Computer: ") + store_.ComputerDescription());
    if (exec() != QDialog::Accepted)
        return Cancelled;
    if (mitspielen_->isChecked()) {
        // Only a join stores the history; a cancelled dialog or another mode leaves the store as
        // it was.
        history_.Save(store_);
        return Join;
    }
    if (kartengeber_->isChecked())
        return Dealer;
    if (demo_->isChecked())
        return Demo;
    return Alone;
}

void TDlgNeu::done(int result)
{
    // Joining needs a dealer's name: the dialog stays open until there is one
    // or another mode is chosen.
    if (mitspielen_->isChecked() && server_->currentText().isEmpty())
        return;
    QDialog::done(result);
}

int TDlgNeu::PlayerCount() const
{
    return players_->value();
}

QString TDlgNeu::ServerName() const
{
    return server_->currentText();
}

// The box can be ticked in any mode; the table asks for it only when the person deals.
bool TDlgNeu::WithoutComputers() const
{
    return ohneComputer_->isChecked();
}

// Alone and Cancelled both give the button for playing alone.
QRadioButton *TDlgNeu::ModeButton(Mode mode) const
{
    switch (mode) {
    case Join:
        return mitspielen_;
    case Dealer:
        return kartengeber_;
    case Demo:
        return demo_;
    default:
        return alleine_;
    }
}
