// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TDlgDeckel.h"

#include "platform/HelpRequest.h"

#include "options/OptionWindowParts.h"
#include "cards/CardFrames.h"
#include "cards/ZibLibDecks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{

// Lets the user pick a card back by clicking its picture in a green strip that scrolls sideways.
// The constructor asks the decks for the backs of one file and puts a picture of each on the
// strip; a click writes its number into the dialog's chosen_ through a pointer and accepts.
// ChooseBack runs the dialog modally and turns the outcome into a number, 0 for none.
constexpr int kMargin = 16;

// One back in the strip; a click chooses it.
class BackPicture : public QLabel
{
public:
    BackPicture(const TBackChoice &choice, TDlgDeckel *dialog, int *chosen, QWidget *parent)
        : QLabel(parent), dialog_(dialog), chosen_(chosen), number_(choice.Number)
    {
        setObjectName(QStringLiteral("Deckel%1").arg(choice.Number));
        setFixedSize(CardWidth, CardHeight);
        setScaledContents(true);
        setPixmap(QPixmap::fromImage(choice.Picture));
        setCursor(Qt::PointingHandCursor);
        move(choice.Position);
    }

protected:
    // The number is stored first, so whatever reacts to accept() already finds it in Chosen().
    void mousePressEvent(QMouseEvent *) override
    {
        *chosen_ = number_;
        dialog_->accept();
    }

private:
    TDlgDeckel *dialog_;
    int *chosen_;
    int number_;
};

} // namespace

TDlgDeckel::TDlgDeckel(const TZibLibDecks &decks, const QString &file, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgDeckel"));
    setWindowTitle(QStringLiteral("Deckblatt aussuchen"));
    resize(525, 242);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollDeckel"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *strip = new QWidget;
    // The whole strip area is green, also below the backs.
    QPalette green = strip->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    scroll->viewport()->setPalette(green);
    scroll->viewport()->setAutoFillBackground(true);
    strip->setPalette(green);
    strip->setAutoFillBackground(true);
    // The backs are placed by position, not by a layout, so the strip has to be sized by hand. A
    // rightmost back at x = 190 gives a width of 190 + CardWidth + 16; without backs it is 16.
    int right = 0;
    for (const TBackChoice &choice : decks.BackStrip(file)) {
        // The strip, as parent, deletes the pictures; setWidget below hands the strip itself to
        // the scroll area.
        new BackPicture(choice, this, &chosen_, strip);
        right = std::max(right, choice.Position.x() + CardWidth);
    }
    strip->setFixedSize(right + kMargin, kMargin + CardHeight + kMargin);
    scroll->setWidget(strip);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    OptionWindowParts::AddButtons(this, layout, HelpContext::Deckblatt)->setDefault(false);
}

int TDlgDeckel::ChooseBack(const TZibLibDecks &decks, const QString &file, QWidget *parent)
{
    TDlgDeckel dialog(decks, file, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : 0;
}
