// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgTeilnehmerWindow.h"

#include "platform/HelpRequest.h"

#include "options/OptionWindowParts.h"
#include "resources/ZZPictures.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OptionWindowParts;

namespace
{

// Lets the user edit the names, pictures and strengths of the four seats, one tab per seat, and
// hands the result to the owner. Execute is the round trip: it fills the controls from the owner's
// current set, runs the dialog, and after OK reads the controls back and saves them. During a
// match the current set is the match set, so the dialog then only displays and nothing flows back.
// Seat 1 has a plain line edit and no strength choice, which is why the name, kind and network
// arrays are indexed by seat - 2 but the picture arrays by seat - 1.
const char *const kPageTitles[4] = {"Spieler 1", "Spieler 2", "Spieler3", "Spieler4"};

} // namespace

TDlgTeilnehmerWindow::TDlgTeilnehmerWindow(TDlgTeilnehmer &owner, TZZRegistry &store, QWidget *parent)
    : QDialog(parent), owner_(owner), store_(store)
{
    setObjectName(QStringLiteral("TDlgTeilnehmer"));
    setWindowTitle(QStringLiteral("Teilnehmer"));
    auto *layout = new QVBoxLayout(this);
    tabs_ = AddPages(this, layout, "PageTeilnehmer");

    for (int seat = 1; seat <= 4; ++seat) {
        auto *page = new QWidget;
        auto *row = new QHBoxLayout(page);
        auto *picture = new QLabel(page);
        picture->setObjectName(QStringLiteral("FBild%1").arg(seat));
        picture->setFixedSize(81, 81);
        picture->setScaledContents(true);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // eventFilter recognises a picture box by this property and takes the seat from it, so it
        // must be set on each filtered label.
        picture->setProperty("seat", seat);
        picture->setPixmap(
            ZZPictures::Pixmap(QStringLiteral("spieler%1").arg(seat), QSize(81, 81), devicePixelRatioF()));
        picture->setToolTip(seat == 2 ? QStringLiteral("Klicken: anderes Bild laden")
                                      : QStringLiteral("Doppelklicken: anderes Bild laden"));
        picture->installEventFilter(this);
        pictures_[seat - 1] = picture;
        row->addWidget(picture, 0, Qt::AlignTop);

        auto *column = new QVBoxLayout;
        row->addLayout(column, 1);
        AddLabel(column, QStringLiteral("Name"));
        if (seat == 1) {
            name1_ = new QLineEdit(page);
            name1_->setObjectName(QStringLiteral("EditName1"));
            column->addWidget(name1_);
        } else {
            auto *combo = new QComboBox(page);
            combo->setObjectName(QStringLiteral("EditName%1").arg(seat));
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(TDlgTeilnehmer::NameList());
            column->addWidget(combo);
            names_[seat - 2] = combo;

            auto *kind = new RadioChoice(this);
            kind->Add(column, qPrintable(QStringLiteral("CheckEasy%1").arg(seat)), QStringLiteral("Einfach"),
                      KindEinfach);
            // Preselected to agree with ReadControls, which takes everything other than "Einfach"
            // as "Taktisch".
            kind->Add(column, qPrintable(QStringLiteral("CheckTaktisch%1").arg(seat)), QStringLiteral("Taktisch"),
                      KindTaktisch)
                ->setChecked(true);
            network_[seat - 2] = kind->Add(column, qPrintable(QStringLiteral("CheckNetzwerk%1").arg(seat)),
                                           QStringLiteral("Netzwerk"), KindNetzwerk);
            // "Netzwerk" is a state to show, not a choice for the own set; WriteControls and
            // Execute enable the button only in match mode.
            network_[seat - 2]->setEnabled(false);
            kinds_[seat - 2] = kind;
        }
        column->addStretch(1);
        tabs_->addTab(page, QLatin1String(kPageTitles[seat - 1]));
    }
    ok_ = AddButtons(this, layout, HelpContext::Teilnehmer);
}

// The seat must be 1 to 4, as the index is not checked. For seats 2 to 4 the text in the edit line
// counts, whether it was typed or picked from the list.
QString TDlgTeilnehmerWindow::NameField(int seat) const
{
    return seat == 1 ? name1_->text() : names_[seat - 2]->currentText();
}

void TDlgTeilnehmerWindow::WriteControls()
{
    const bool match = owner_.MatchMode();
    name1_->setText(owner_.GetName(1));
    for (int seat = 2; seat <= 4; ++seat) {
        network_[seat - 2]->setEnabled(match);
        // The edit text is set rather than an item selected, because a seat's name need not be in
        // the offered list.
        names_[seat - 2]->setEditText(owner_.GetName(seat));
        kinds_[seat - 2]->SetValue(owner_.KindOf(seat));
    }
}

void TDlgTeilnehmerWindow::ReadControls()
{
    if (owner_.MatchMode())
        return;
    // Seat 1 has no kind control; its entry keeps the default KindLocal of a fresh Seat.
    TDlgTeilnehmer::SeatSet edited;
    for (int seat = 1; seat <= 4; ++seat)
        edited[seat - 1].name = NameField(seat);
    for (int seat = 2; seat <= 4; ++seat)
        edited[seat - 1].kind = kinds_[seat - 2]->Is(KindEinfach) ? KindEinfach : KindTaktisch;
    owner_.ReadControls(edited);
    // An emptied field shows the default name the seat has taken.
    for (int seat = 2; seat <= 4; ++seat)
        if (edited[seat - 1].name.isEmpty()) {
            QComboBox *combo = names_[seat - 2];
            // findText gives -1 for a name not in the list, which clears the combo box; setting
            // the edit text afterwards shows the name in either case.
            combo->setCurrentIndex(combo->findText(owner_.OwnSet()[seat - 1].name));
            combo->setEditText(owner_.OwnSet()[seat - 1].name);
        }
}

// seatCount matters only in match mode: with 2 seats the name fields of seats 3 and 4 are
// disabled, with 3 only that of seat 4. Outside a match all fields stay editable whatever the
// count.
bool TDlgTeilnehmerWindow::Execute(int seatCount)
{
    WriteControls();
    const bool match = owner_.MatchMode();
    names_[1]->setEnabled(!(match && seatCount < 3));
    names_[2]->setEnabled(!(match && seatCount < 4));
    for (QRadioButton *button : network_)
        button->setEnabled(match);
    ok_->setEnabled(!match);
    if (match)
        for (int seat = 2; seat <= 4; ++seat)
            LoadPicture(seat, owner_.PictureFile(seat), false);
    else
        // The boxes show only here, so putting the remembered pictures back
        // at the next opening after a match is as good as at its end.
        RestorePictures();
    tabs_->setFocus();
    // The mode is asked again after exec, since its event loop may have run code that changed it;
    // the own set must not be filled from controls that show a match.
    if (exec() != QDialog::Accepted || owner_.MatchMode())
        return false;
    ReadControls();
    owner_.SaveParticipants(store_);
    return true;
}

// An empty file name counts as success and leaves the box as it is. With remember it still stores
// the empty name together with the picture now in the box.
bool TDlgTeilnehmerWindow::LoadPicture(int seat, const QString &file, bool remember)
{
    if (seat < 1 || seat > 4)
        return false;
    QLabel *box = pictures_[seat - 1];
    if (!file.isEmpty()) {
        QImageReader reader(file);
        // Seat pictures are small; a huge file is not one of them.
        reader.setAllocationLimit(64);
        const QImage image = reader.read();
        // Leaving here, before the box, the owner or the saved copy is touched, keeps all three in
        // step when the file cannot be read.
        if (image.isNull())
            return false;
        box->setPixmap(QPixmap::fromImage(image));
    }
    if (remember) {
        owner_.SetPictureFile(seat, file);
        // Taken from the box after the new picture is in place, so this is the copy
        // RestorePictures brings back once match pictures have been shown.
        savedPictures_[seat - 1] = box->pixmap();
    }
    return true;
}

// A chosen picture goes to the owner at once, not with OK. The file dialog starts at the seat's
// present file.
void TDlgTeilnehmerWindow::ChoosePicture(int seat)
{
    if (owner_.MatchMode())
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Bild Laden"), owner_.PictureFile(seat),
                                                      QStringLiteral("Bitmap (*.bmp *.BMP)"));
    // A cancelled file dialog returns an empty string, which LoadPicture would otherwise remember
    // as the seat's file.
    if (!file.isEmpty())
        LoadPicture(seat, file, true);
}

void TDlgTeilnehmerWindow::RestorePictures()
{
    // A null copy means that no picture was remembered for the seat, so its box keeps what it
    // shows.
    for (int seat = 1; seat <= 4; ++seat)
        if (!savedPictures_[seat - 1].isNull())
            pictures_[seat - 1]->setPixmap(savedPictures_[seat - 1]);
}

QPixmap TDlgTeilnehmerWindow::SavedPicture(int seat) const
{
    return seat >= 1 && seat <= 4 ? savedPictures_[seat - 1] : QPixmap();
}

bool TDlgTeilnehmerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An object without the property yields 0 and falls through to the base class.
    const int seat = watched->property("seat").toInt();
    if (seat >= 1 && seat <= 4) {
        // Seat 2 reacts to a single click, the others to a double click.
        const QEvent::Type wanted = seat == 2 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick;
        if (event->type() == wanted) {
            ChoosePicture(seat);
            // Returning true consumes the click, so the label itself does not see it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
