// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "options/OptionText.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgTeilnehmerWindow.h"
#include "options/TDlgWertung.h"
#include "options/TDlgWertungWindow.h"
#include "options/TZZRegistry.h"
#include "platform/ZZRandom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

namespace
{

// Each test gets a fresh settings folder and store.
class OptionWindowTest : public ::testing::Test
{
protected:
    // The members are built in the order they are declared, so the folder exists before its paths
    // go into files, and files before store opens on them. They are destroyed in reverse, so the
    // store is gone before QTemporaryDir deletes the folder.
    OptionWindowTest() : files{dir.filePath("user.reg"), dir.filePath("machine.reg")}, store(files) {}

    // Looks up a control by its object name at any depth below the window. A missing control fails
    // the test but does not stop it: the null pointer is still returned, and a caller that uses it
    // at once will crash right after the message naming the control.
    template <typename T> static T *Find(QWidget *window, const char *name)
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A second store on the same files, as the next start would read them.
    int StoredInt(const char *section, const char *name, int def)
    {
        TZZRegistry again(files);
        // A section that was never written gives def as well, so callers pass a value that is not
        // a real setting, such as -1, to tell "nothing stored" from a stored 0.
        if (!again.OpenSection(false, QLatin1String(section), false))
            return def;
        const int v = again.ReadIntegerDef(QLatin1String(name), def);
        again.CloseSection();
        return v;
    }

    QTemporaryDir dir;
    ZZSettingsFiles files;
    TZZRegistry store;
    TDlgAllgemein names;
};

// Writes sets with every integer a little around its range and random flags
// into the window's controls and reads them back: the pass must be the owner's
// normalisation, whatever the stored values were.
template <typename Owner, typename Window> void ExpectPassIsNormalise(Window &window, uint32_t seed)
{
    using Set = std::decay_t<decltype(std::declval<Owner>().OwnSet())>;
    // The seed is fixed by the caller, so a failing set comes up again in the same round of the
    // next run.
    ZZRandom random;
    random.SetSeed(seed);
    for (int round = 0; round < 400; ++round) {
        Set stored;
        for (int k = 0; k < Set::kIntCount; ++k) {
            const IntOptionInfo &info = Owner::kIntOptions[k];
            // The offset reaches two below and two above the range. For a range of 0 to 2 the call
            // is Draw(7), and drawing 0 to 6 gives -2 to 4.
            stored.ints[k] = info.minimum - 2 + int(random.Draw(uint32_t(info.maximum - info.minimum + 5)));
        }
        for (bool &flag : stored.flags)
            flag = random.Draw(2) == 1;
        // The expectation comes from the owner's own rule rather than from a table here, so a
        // changed range or option needs no change in this test.
        Set expected = stored;
        Owner::NormaliseSet(expected);
        // The set read back starts as the raw stored one, not as defaults. An entry that
        // ReadControls leaves untouched keeps its unnormalised value and shows up as a difference.
        Set read = stored;
        window.WriteControls(stored);
        window.ReadControls(read);
        // The sets are compared as text so that a failure prints every option. ASSERT leaves this
        // function at the first mismatch, which keeps one broken option from being reported
        // hundreds of times.
        ASSERT_EQ(OptionSetToText(read), OptionSetToText(expected))
            << "stored " << OptionSetToText(stored).toStdString();
    }
}

class RulesWindowTest : public OptionWindowTest
{
protected:
    // The window gets the active set at once because several tests work on its controls without
    // ever calling Execute.
    RulesWindowTest() : window(regeln, names, store) { window.WriteControls(regeln.ActiveSet()); }
    // Asks for the common base class, so radio buttons and check boxes are found by the same call.
    QAbstractButton *Button(const char *name) { return Find<QAbstractButton>(&window, name); }
    // Declared before the window, which is constructed from it and must not outlive it.
    TDlgRegeln regeln;
    TDlgRegelnWindow window;
};

struct InterlockCase {
    const char *clicked;    // control the person clicks
    const char *locked;     // control that is unchecked and disabled
    const char *releasedBy; // click that enables it again
};

TEST_F(RulesWindowTest, InterlocksUncheckAndDisableTheirBoxAndReleaseIt)
{
    // In each row the first button locks the box and the third, another choice of the same rule,
    // releases it. CheckGiltInRunde1 appears twice because two different rules can lock it.
    const InterlockCase cases[] = {
        {"CheckNeun2", "CheckGiltInRunde1", "CheckNeun1"},     {"CheckAs3", "CheckGiltInRunde1", "CheckAs0"},
        {"CheckAcht2", "CheckAchtWeiter", "CheckAcht1"},       {"CheckDame1", "CheckDameWeiter", "CheckDame0"},
        {"CheckSieben2", "CheckSiebenZLegen", "CheckSieben1"},
    };
    for (const InterlockCase &c : cases) {
        SCOPED_TRACE(c.clicked);
        RuleSet set = TDlgRegeln::Defaults();
        // Passing a Sieben on locks CheckSiebenZLegen too. With this flag set, clicking
        // CheckSieben1 in the last row could not enable the box again.
        set.flags[TDlgRegeln::SiebenWeitergebenFlag] = false;
        window.WriteControls(set);
        window.RunInterlocks();
        QAbstractButton *locked = Button(c.locked);
        // The box is forced on before the click. Otherwise one that was already unchecked or
        // disabled would meet the expectations without the interlock having done anything.
        locked->setEnabled(true);
        locked->setChecked(true);
        Button(c.clicked)->click();
        EXPECT_FALSE(locked->isChecked());
        EXPECT_FALSE(locked->isEnabled());
        Button(c.releasedBy)->click();
        EXPECT_TRUE(locked->isEnabled());
        EXPECT_FALSE(locked->isChecked()) << "enabled again, still unchecked";
    }
}

TEST_F(RulesWindowTest, PassingSiebenOnForbidsOnlyTheDrawnCard)
{
    RuleSet set = TDlgRegeln::Defaults();
    // The start state has the rule for the drawn card on and passing on off, so the first two
    // expectations show that rule locking CheckSiebenLegen before the click changes anything.
    set.ints[TDlgRegeln::SiebenZiehenOpt] = 1;
    set.flags[TDlgRegeln::SiebenWeitergebenFlag] = false;
    set.ints[TDlgRegeln::SiebenLegenOpt] = 1;
    window.WriteControls(set);
    window.RunInterlocks();
    QAbstractButton *onlyDrawn = Button("CheckSiebenZLegen");
    QAbstractButton *layAfter = Button("CheckSiebenLegen");
    EXPECT_TRUE(onlyDrawn->isChecked());
    EXPECT_FALSE(layAfter->isEnabled()) << "only the drawn card excludes laying after drawing";
    // One click has to work through two interlocks: passing on clears and disables the box for the
    // drawn card, and with that box cleared its own lock on laying after drawing has to be lifted.
    Button("CheckSiebenWeiter")->click();
    EXPECT_FALSE(onlyDrawn->isChecked());
    EXPECT_FALSE(onlyDrawn->isEnabled());
    EXPECT_TRUE(layAfter->isEnabled());
}

TEST_F(RulesWindowTest, PassThroughControlsNormalises)
{
    RuleSet stored = TDlgRegeln::Defaults();
    // Two values out of range that are brought back differently: 9 cards are cut to the upper
    // limit of 7, while 5 as a choice among radio buttons becomes 0.
    stored.ints[TDlgRegeln::StartKartenOpt] = 9;
    stored.ints[TDlgRegeln::SiebenZiehenOpt] = 5;
    window.WriteControls(stored);
    // A value without a matching button leaves the whole group unchecked, so the 0 expected below
    // is what ReadControls makes of a group with no choice.
    for (const char *name : {"CheckSieben0", "CheckSieben1", "CheckSieben2"})
        EXPECT_FALSE(Button(name)->isChecked()) << name;
    RuleSet read = stored;
    window.ReadControls(read);
    EXPECT_EQ(read.ints[TDlgRegeln::StartKartenOpt], 7);
    EXPECT_EQ(read.ints[TDlgRegeln::SiebenZiehenOpt], 0);

    // The set in read still holds 7 and 0 from the first pass, so the second one has to overwrite
    // them. The expected text puts seven numbers before a run of 14 flag digits and covers the
    // whole set at once.
    RuleSet defaults = TDlgRegeln::Defaults();
    window.WriteControls(defaults);
    window.ReadControls(read);
    EXPECT_EQ(OptionSetToText(read), QStringLiteral("5,2,1,1,0,0,0,11001110101000"));
}

TEST_F(RulesWindowTest, OkStoresTheOwnSetAndCancelDoesNot)
{
    // The action is handed over before Execute is called, because Execute returns only when the
    // window is closed. Each action therefore has to end by closing the window, or the test would
    // not go on.
    WhenShown(&window, [&] {
        Find<QSpinBox>(&window, "EditStartKarten")->setValue(6);
        window.reject();
    });
    EXPECT_FALSE(window.Execute());
    EXPECT_EQ(regeln.OwnSet().ints[TDlgRegeln::StartKartenOpt], 5);
    // Here -1 means that cancelling wrote no value at all, not even the unchanged 5.
    EXPECT_EQ(StoredInt("Regeln", "StartKarten", -1), -1);

    WhenShown(&window, [&] {
        // The same window is shown again after the cancel, now with a different value, so the 7
        // found later cannot stem from the first showing.
        Find<QSpinBox>(&window, "EditStartKarten")->setValue(7);
        Button("CheckRunde")->click();
        window.OkButton()->click();
    });
    EXPECT_TRUE(window.Execute());
    EXPECT_EQ(regeln.OwnSet().ints[TDlgRegeln::StartKartenOpt], 7);
    EXPECT_TRUE(regeln.Runde());
    EXPECT_EQ(StoredInt("Regeln", "StartKarten", -1), 7);
}

TEST_F(RulesWindowTest, DuringAMatchOnlyShowsTheMatchSet)
{
    // Match mode is set before the window is shown, since the state of the OK button is looked at
    // during the showing.
    regeln.SetMatchMode(true);
    // Starts with the value that would fail, so the check on it also proves that the action ran.
    // The other tests set up their captured flags in the same way.
    bool okEnabled = true;
    WhenShown(&window, [&] {
        okEnabled = window.OkButton()->isEnabled();
        Find<QSpinBox>(&window, "EditStartKarten")->setValue(4);
        window.reject();
    });
    EXPECT_FALSE(window.Execute());
    EXPECT_FALSE(okEnabled);
    // Both sets are checked, since the 4 typed into the field could have leaked into the one being
    // shown or into the player's own.
    EXPECT_EQ(regeln.MatchSet().ints[TDlgRegeln::StartKartenOpt], 5);
    EXPECT_EQ(regeln.OwnSet().ints[TDlgRegeln::StartKartenOpt], 5);
    EXPECT_EQ(StoredInt("Regeln", "StartKarten", -1), -1);
}

TEST_F(RulesWindowTest, CaptionsFollowTheCardPictures)
{
    struct Case {
        int kind;
        const char *bube, *dame, *as, *box;
    };
    const Case cases[] = {{0, " Bube ", " Dame ", " As ", "geht nicht auf Bube"},
                          {1, " Unter ", " Ober ", " As ", "geht nicht auf Unter"}};
    QTabWidget *pages = window.Pages();
    for (const Case &c : cases) {
        // Changing the kind only changes the names object. The texts of the window are renewed by
        // SetCaptions, so the two calls belong together in this order.
        names.SetCardLibraryKind(c.kind);
        window.SetCaptions();
        // The blanks around the tab texts are part of the captions and are compared too.
        EXPECT_EQ(pages->tabText(4), QString::fromUtf8(c.bube));
        EXPECT_EQ(pages->tabText(5), QString::fromUtf8(c.dame));
        EXPECT_EQ(pages->tabText(6), QString::fromUtf8(c.as));
        EXPECT_EQ(Button("CheckBubeAufBube")->text(), QString::fromUtf8(c.box));
    }
    // The first and last tab carry no card name, so they read the same after both kinds have been
    // set.
    EXPECT_EQ(pages->count(), 8);
    EXPECT_EQ(pages->tabText(0), QStringLiteral(" Start "));
    EXPECT_EQ(pages->tabText(7), QStringLiteral(" Allgemein "));
    EXPECT_FALSE(Button("CheckDameLegen")->isEnabled());
}

TEST_F(RulesWindowTest, PassThroughControlsIsTheOwnersNormalisation)
{
    ExpectPassIsNormalise<TDlgRegeln>(window, 5);
}

TEST_F(RulesWindowTest, ShowingRunsTheInterlocksAndTheCaptionsAndOkStoresTheirResult)
{
    // The own set is filled directly with combinations the controls would not allow: rule 2 for
    // the Neun together with the first-round flag, and rule 2 for the Acht together with passing
    // on. Showing the window has to resolve them.
    regeln.OwnSet().ints[TDlgRegeln::NeunRegelOpt] = 2;
    regeln.OwnSet().flags[TDlgRegeln::GiltInRunde1Flag] = true;
    regeln.OwnSet().ints[TDlgRegeln::AchtRegelOpt] = 2;
    regeln.OwnSet().flags[TDlgRegeln::AchtWeitergebenFlag] = true;
    names.SetCardLibraryKind(1);
    QString bubePage, damePage;
    bool firstRound = true, achtWeiter = true;
    WhenShown(&window, [&] {
        bubePage = window.Pages()->tabText(4);
        damePage = window.Pages()->tabText(5);
        // Joined with "or" so that the result is false only when the box is both disabled and
        // unchecked.
        firstRound = Button("CheckGiltInRunde1")->isEnabled() || Button("CheckGiltInRunde1")->isChecked();
        achtWeiter = Button("CheckAchtWeiter")->isEnabled() || Button("CheckAchtWeiter")->isChecked();
        window.OkButton()->click();
    });
    EXPECT_TRUE(window.Execute());
    EXPECT_EQ(bubePage, QStringLiteral(" Unter "));
    EXPECT_EQ(damePage, QStringLiteral(" Ober "));
    EXPECT_FALSE(firstRound);
    EXPECT_FALSE(achtWeiter);
    // OK was pressed without touching a control, so the flags can only have been cleared by the
    // interlocks that ran on showing.
    EXPECT_FALSE(regeln.GiltNichtInRunde1());
    EXPECT_FALSE(regeln.AchtWeitergeben());
    EXPECT_EQ(StoredInt("Regeln", "GiltInRunde1", -1), 0);
    // The rule that caused the lock keeps its value 2; only the flag that depends on it is given
    // up.
    EXPECT_EQ(StoredInt("Regeln", "NeunRegel", -1), 2);
}

class ScoringWindowTest : public OptionWindowTest
{
protected:
    // Unlike the fixture for the rules, this one writes no set into the controls. Each test has to
    // fill them through Execute or WriteControls before it relies on their values.
    ScoringWindowTest() : window(wertung, names, store) {}
    TDlgWertung wertung;
    TDlgWertungWindow window;
};

TEST_F(ScoringWindowTest, GermanPicturesNameThePointLabels)
{
    names.SetCardLibraryKind(1);
    window.SetCaptions();
    // The labels for König and As read the same with both kinds of pictures, so they guard against
    // replacing too much.
    const std::pair<const char *, const char *> labels[] = {
        {"LabelBube", "Unter"}, {"LabelDame", "Ober"}, {"LabelKoenig", "König"}, {"LabelAs", "As"}};
    for (const auto &[name, text] : labels)
        EXPECT_EQ(Find<QLabel>(&window, name)->text(), QString::fromUtf8(text));
    // Here the card name stands inside a sentence, so the whole text of the box has to be built
    // anew with the pictures.
    EXPECT_EQ(Find<QCheckBox>(&window, "CheckZibZibDoppelt")->text(),
              QStringLiteral("doppelt, wurde Unter zuletzt gelegt"));
}

TEST_F(ScoringWindowTest, OkStoresCancelKeepsAndAMatchIsReadOnly)
{
    // The three showings build on each other: the first stores 30, and the later ones must leave
    // that value alone, once after a cancel and once during a match.
    WhenShown(&window, [&] {
        Find<QSpinBox>(&window, "EditAs")->setValue(30);
        Find<QRadioButton>(&window, "CheckPraemie")->click();
        window.OkButton()->click();
    });
    EXPECT_TRUE(window.Execute());
    // Value 8 is the As, the one edited through EditAs.
    EXPECT_EQ(wertung.Punkte(8), 30);
    EXPECT_TRUE(wertung.BonusPraemie());
    EXPECT_EQ(StoredInt("Wertung", "PunkteAs", -1), 30);

    WhenShown(&window, [&] {
        Find<QSpinBox>(&window, "EditAs")->setValue(2);
        window.reject();
    });
    EXPECT_FALSE(window.Execute());
    EXPECT_EQ(wertung.Punkte(8), 30);

    wertung.SetMatchMode(true);
    bool okEnabled = true;
    WhenShown(&window, [&] {
        okEnabled = window.OkButton()->isEnabled();
        window.reject();
    });
    EXPECT_FALSE(window.Execute());
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(StoredInt("Wertung", "PunkteAs", -1), 30);
}

TEST_F(ScoringWindowTest, PassThroughControlsIsTheOwnersNormalisation)
{
    ExpectPassIsNormalise<TDlgWertung>(window, 7);
}

QColor CentreOf(const QPixmap &picture)
{
    // For a picture of 40 by 40 this reads the pixel at 20, 20. A null picture gives an invalid
    // colour, which equals none of the colours expected, so an empty box fails the comparison
    // instead of reading outside the image.
    const QImage image = picture.toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

class ParticipantsWindowTest : public OptionWindowTest
{
protected:
    // Create fills the participants after the window has been built on them, with Anna as the name
    // for seat 1. The window takes the names over when it is shown.
    ParticipantsWindowTest() : window(teilnehmer, store) { teilnehmer.Create(store, QStringLiteral("Anna")); }
    // Only for seats 2 to 4, whose names are combo boxes. Seat 1 has a plain line edit, so Name(1)
    // would find nothing.
    QComboBox *Name(int seat) { return Find<QComboBox>(&window, qPrintable(QStringLiteral("EditName%1").arg(seat))); }
    QString Bitmap(const char *name, QColor colour)
    {
        // A format without transparency, saved as BMP, gives back exactly the colour that was
        // filled in, so tests can compare colours for equality. Calling this again with the same
        // name overwrites the file.
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    QColor Shown(int seat) { return CentreOf(window.PictureBox(seat)->pixmap()); }
    TDlgTeilnehmer teilnehmer;
    TDlgTeilnehmerWindow window;
};

TEST_F(ParticipantsWindowTest, AnEmptiedNameFallsBackAndOkStores)
{
    WhenShown(&window, [&] {
        EXPECT_EQ(Find<QLineEdit>(&window, "EditName1")->text(), QStringLiteral("Anna"));
        Name(3)->setEditText(QString());
        Find<QRadioButton>(&window, "CheckEasy2")->click();
        window.OkButton()->click();
    });
    EXPECT_TRUE(window.Execute(4));
    EXPECT_EQ(teilnehmer.GetName(3), QStringLiteral("Lotte Rie"));
    EXPECT_TRUE(teilnehmer.IsEinfach(2));
    // The name is a string, which StoredInt cannot read, so the section of the seat is opened here
    // by hand.
    TZZRegistry again(files);
    ASSERT_TRUE(again.OpenSection(false, QStringLiteral("Teilnehmer\\3"), false));
    EXPECT_EQ(again.ReadStringDef(QStringLiteral("Name"), QString()), QStringLiteral("Lotte Rie"));
    again.CloseSection();
    EXPECT_EQ(StoredInt("Teilnehmer\\2", "Typ", -1), 1);
}

TEST_F(ParticipantsWindowTest, DuringAMatchShowsNetworkSeatsAndChangesNothing)
{
    teilnehmer.SetMatchMode(true);
    teilnehmer.SetNetworkSeat(2, true);
    // Each variable starts with the opposite of what is expected below.
    bool okEnabled = true, networkEnabled = false, networkChecked = false, seat4Enabled = true;
    WhenShown(&window, [&] {
        okEnabled = window.OkButton()->isEnabled();
        auto *network = Find<QRadioButton>(&window, "CheckNetzwerk2");
        networkEnabled = network->isEnabled();
        networkChecked = network->isChecked();
        seat4Enabled = Name(4)->isEnabled();
        Name(2)->setEditText(QStringLiteral("Jemand"));
        window.reject();
    });
    EXPECT_FALSE(window.Execute(3));
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(networkEnabled);
    EXPECT_TRUE(networkChecked);
    EXPECT_FALSE(seat4Enabled) << "a three-seat match has no seat 4";
    // Match mode is left first, so that the name checked is the one the player has outside a
    // match.
    teilnehmer.SetMatchMode(false);
    EXPECT_EQ(teilnehmer.GetName(2), QStringLiteral("Ernst D. Lebens"));
    EXPECT_EQ(StoredInt("Teilnehmer\\2", "Typ", -1), -1);
}

TEST_F(ParticipantsWindowTest, EveryEmptiedComputerNameFallsBackToItsListItem)
{
    // The seats count from 1 but the set from 0. A name unlike the default is put in first, so
    // that the fallback can be told from a name that was simply kept.
    for (int seat = 2; seat <= 4; ++seat)
        teilnehmer.OwnSet()[seat - 1].name = QStringLiteral("Jemand");
    WhenShown(&window, [&] {
        for (int seat = 2; seat <= 4; ++seat)
            Name(seat)->setEditText(QString());
        window.OkButton()->click();
    });
    EXPECT_TRUE(window.Execute(4));
    const char *const defaults[] = {"Ernst D. Lebens", "Lotte Rie", "Mona Telang"};
    for (int seat = 2; seat <= 4; ++seat) {
        const QString expected = QString::fromUtf8(defaults[seat - 2]);
        EXPECT_EQ(teilnehmer.GetName(seat), expected);
        EXPECT_EQ(Name(seat)->currentText(), expected) << "the field shows the name taken";
        TZZRegistry again(files);
        ASSERT_TRUE(again.OpenSection(false, QStringLiteral("Teilnehmer\\%1").arg(seat), false));
        EXPECT_EQ(again.ReadStringDef(QStringLiteral("Name"), QString()), expected);
        again.CloseSection();
    }
}

TEST_F(ParticipantsWindowTest, OnlyReadablePicturesAreTakenAndRemembered)
{
    const QString red = Bitmap("rot.bmp", Qt::red);
    const QString broken = dir.filePath(QStringLiteral("kaputt.bmp"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file begins with the BMP signature but holds no picture behind it, so it has to be
    // refused on decoding rather than for its name or first bytes.
    file.write("BM kein Bild");
    file.close();

    EXPECT_TRUE(window.LoadPicture(2, red, true));
    EXPECT_EQ(teilnehmer.PictureFile(2), red);
    EXPECT_EQ(Shown(2), QColor(Qt::red));
    EXPECT_EQ(CentreOf(window.SavedPicture(2)), QColor(Qt::red));
    // One file that exists but cannot be decoded and one that does not exist; both have to leave
    // the file name and the picture as they were.
    for (const QString &bad : {broken, dir.filePath(QStringLiteral("fehlt.bmp"))}) {
        EXPECT_FALSE(window.LoadPicture(2, bad, true));
        EXPECT_EQ(teilnehmer.PictureFile(2), red) << "nothing remembered";
        EXPECT_EQ(Shown(2), QColor(Qt::red)) << "the box keeps its picture";
    }
    // There are four seats, so a readable picture is refused for a fifth.
    EXPECT_FALSE(window.LoadPicture(5, red, true));
    // Without a file the box keeps what it shows and the seat forgets its file.
    EXPECT_TRUE(window.LoadPicture(2, QString(), true));
    EXPECT_EQ(teilnehmer.PictureFile(2), QString());
    EXPECT_EQ(Shown(2), QColor(Qt::red));
}

TEST_F(ParticipantsWindowTest, SeatTwoChoosesOnAClickTheOthersOnADoubleClick)
{
    const QString blue = Bitmap("blau.bmp", Qt::blue);
    // Answers each file dialog that opens and counts it. It has to exist before the first mouse
    // event, because the dialog would otherwise wait for a person.
    ModalWatcher<QFileDialog> chooser([&](QFileDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Bild Laden"));
        d->selectFile(blue);
        // QFileDialog makes accept protected while it is public in QDialog, hence the cast. The
        // call is virtual and still runs the version of QFileDialog.
        static_cast<QDialog *>(d)->accept();
    });
    struct Case {
        int seat;
        QEvent::Type event;
        bool opens;
    };
    // Each seat is tried with both events, so a box that reacts to the wrong one is noticed as
    // well.
    const Case cases[] = {{2, QEvent::MouseButtonPress, true},    {1, QEvent::MouseButtonPress, false},
                          {1, QEvent::MouseButtonDblClick, true}, {4, QEvent::MouseButtonPress, false},
                          {4, QEvent::MouseButtonDblClick, true}, {2, QEvent::MouseButtonDblClick, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.seat << " event " << int(c.event));
        // Forgets the file of the row before, so that a blue file found afterwards was chosen by
        // this very event.
        teilnehmer.SetPictureFile(c.seat, QString());
        // The watcher counts over all rows, so only the difference belongs to this one.
        const int before = chooser.opened;
        SendMouse(window.PictureBox(c.seat), c.event);
        EXPECT_EQ(chooser.opened - before, c.opens ? 1 : 0);
        EXPECT_EQ(teilnehmer.PictureFile(c.seat), c.opens ? blue : QString());
    }
    EXPECT_EQ(Shown(1), QColor(Qt::blue));
}

TEST_F(ParticipantsWindowTest, AMatchShowsThePictureFilesAndTheOwnPicturesReturnAfterIt)
{
    const QString file = Bitmap("ernst.bmp", Qt::red);
    ASSERT_TRUE(window.LoadPicture(2, file, true));
    // From here on the two sources differ in colour: the remembered picture is red and the file is
    // blue, so the colour shown tells which one was used.
    Bitmap("ernst.bmp", Qt::blue); // the file changes while the program runs
    teilnehmer.SetMatchMode(true);
    // If a dialog did open it would be closed at once and counted, so the test fails instead of
    // hanging.
    ModalWatcher<QFileDialog> chooser([](QFileDialog *d) { d->reject(); });
    window.ChoosePicture(2);
    EXPECT_EQ(chooser.opened, 0) << "no picture is chosen during a match";

    QColor during, after;
    WhenShown(&window, [&] {
        during = Shown(2);
        window.reject();
    });
    window.Execute(4);
    EXPECT_EQ(during, QColor(Qt::blue));
    EXPECT_EQ(CentreOf(window.SavedPicture(2)), QColor(Qt::red)) << "shown, not remembered";

    teilnehmer.SetMatchMode(false);
    WhenShown(&window, [&] {
        after = Shown(2);
        window.reject();
    });
    window.Execute(4);
    // Red again although the file is still blue: after the match the remembered picture is shown
    // and the file is not read anew.
    EXPECT_EQ(after, QColor(Qt::red));
    EXPECT_EQ(teilnehmer.PictureFile(2), file);
}

} // namespace
