// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"
#include "resources/ZibLibTestSupport.h"
#include "engine/TZZDebugLog.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgBeste.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "options/TZZRegistry.h"
#include "platform/ZZRandom.h"
#include "cards/CardDrawing.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgDeckel.h"
#include "table/TFormMain.h"
#include "cards/ZibLibDecks.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The fifteen stored options of an owner as text, in storage order.
QStringList Options(const TDlgAllgemein &a)
{
    // Other tests pick values by position: 1 is ComputerDelay, 5 is BackNumber and 6 is the colour
    // in hexadecimal without a prefix. A new option put in between shifts those positions and the
    // expected list of the OK test.
    return {QString::number(a.CardSpeed),
            QString::number(a.ComputerDelay),
            QString::number(a.NetPort),
            QString::number(a.SoundLevel),
            QString::number(a.SpeechSource),
            QString::number(a.BackNumber),
            QString::number(a.BackgroundColour, 16),
            QString::number(a.AutoOpenChat),
            QString::number(a.SortHandBySuit),
            QString::number(a.QuietViolations),
            a.SuitNameChoice,
            a.CardLibraryTitle,
            a.SoundLibraryTitle,
            a.DeckLibraryTitle,
            a.BackgroundPicture};
}

// A general options window over a German-suited card library and a deck
// library with three backs, with its own settings files; no SVG deck, so the
// standard library has no pictures and nothing slow is rendered.
class GeneralOptionsDialogTest : public ::testing::Test
{
protected:
    GeneralOptionsDialogTest()
        : files{settings.filePath("user.reg"), settings.filePath("machine.reg")}, store(files),
          drawing(TCardFacesOptions{{settings.path()}, QString()}), libraries(drawing)
    {
        // Both libraries have to be in the folder before ScanLibraries runs. In the lists they
        // come after the built-in entry 0, which is why the tests choose them with index 1.
        libraryFolder.Write(QStringLiteral("zz-deutsch.zzl"),
                            SolidCardLibrary(QStringLiteral("1"), QStringLiteral("Deutsches Blatt")));
        libraryFolder.Write(QStringLiteral("zz-decks.zzl"), SolidDeckLibrary(QStringLiteral("Bunte Rücken"), 3));
        libraries.ScanLibraries();
    }

    // The program start: the owner loads, the window applies.
    void Start()
    {
        // Options are read from the store here, so a test that wants a stored value has to write
        // it before calling Start.
        owner.Create(store, TDlgAllgemeinWindow::TitlesOf(libraries), false);
        // The window works on the fixture's own owner, tisch, drawing and store, so the tests can
        // check what OK changed directly on those objects.
        window = std::make_unique<TDlgAllgemeinWindow>(owner, tisch, libraries, drawing, store);
        window->Create();
    }
    template <typename T> T *Find(const char *name)
    {
        // The result is null when the name is unknown and also when the widget has another type.
        // The check below reports that but does not stop the test, since ASSERT needs a function
        // returning void.
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // What the next start would load.
    QStringList StoredOptions()
    {
        // A second registry over the same files, so the answer comes from what was saved and not
        // from the state of store or owner.
        TZZRegistry again(files);
        TDlgAllgemein loaded;
        // Serves as a marker: LoadOptions leaves it alone when no delay is stored, which is how
        // NothingStored recognises that nothing was saved.
        loaded.ComputerDelay = -1; // never stored by the dialog
        loaded.LoadOptions(again);
        return Options(loaded);
    }
    bool NothingStored() { return StoredOptions().at(1) == QStringLiteral("-1"); }
    void StoreValue(const char *name, const QString &text)
    {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(store.OpenSection(false, QString(), true));
        store.WriteStringSafe(QLatin1String(name), text);
        store.CloseSection();
    }
    // A person changes every option on its page.
    void EditEverything()
    {
        // The clicks toggle, so the expected results hold only when the controls show the default
        // options at the beginning. Running this twice on the same state would switch the check
        // boxes back.
        Find<QRadioButton>("CheckNachWert")->click();
        Find<QSlider>("ScrollTempo")->setValue(9);
        Find<QSpinBox>("EditVerzoegerung")->setValue(12);
        Find<QComboBox>("ComboDeckel")->setCurrentIndex(1);
        // The card library must be chosen before the suit names: choosing it refills the suit
        // lists and puts them back to their first entry, which would undo the two choices that
        // follow.
        Find<QComboBox>("ComboBild")->setCurrentIndex(1);
        Find<QComboBox>("ComboKaro")->setCurrentIndex(1);
        Find<QComboBox>("ComboPik")->setCurrentIndex(1);
        Find<QLineEdit>("EditHintenBild")->setText(QStringLiteral("hinten.bmp"));
        Find<QComboBox>("ComboTon")->setCurrentIndex(2);
        Find<QCheckBox>("CheckOhneDialoge")->click();
        Find<QLineEdit>("EditPort")->setText(QStringLiteral("12345"));
        Find<QCheckBox>("CheckChat")->click();
    }
    QStringList SuitItems(const char *list)
    {
        QStringList items;
        QComboBox *combo = Find<QComboBox>(list);
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
        return items;
    }

    // Declared first and therefore destroyed last, so the folder outlives the registry and the
    // drawing that were given paths in it.
    QTemporaryDir settings;
    TLibraryFolder libraryFolder;
    ZZSettingsFiles files;
    TZZRegistry store;
    TCardDrawing drawing;
    TZibLibraries libraries;
    TDlgAllgemein owner;
    TableOptions tisch;
    // Declared last and therefore destroyed first, while the owner, tisch, libraries, drawing and
    // store it refers to still exist.
    std::unique_ptr<TDlgAllgemeinWindow> window;
};

TEST_F(GeneralOptionsDialogTest, FirstStartAppliesTheDefaults)
{
    Start();
    EXPECT_TRUE(Find<QRadioButton>("CheckNachFarbe")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckAnimiert")->isChecked());
    EXPECT_EQ(Find<QComboBox>("ComboTon")->currentText(), QStringLiteral("Kommentare"));
    EXPECT_EQ(Find<QLineEdit>("EditPort")->text(), QStringLiteral("9799"));
    // The default step is 16; the OK test below changes it to 9 through the slider and to 0 by
    // switching the animation off.
    EXPECT_EQ(drawing.AnimationStep, 16);
    EXPECT_EQ(drawing.CardLibraryFile, TCardDrawing::StandardLibrary);
    EXPECT_FALSE(drawing.CardBack.isNull()) << "a first start shows the program's own back";
    EXPECT_TRUE(window->Preview()->pixmap().isNull()) << "the built-in deck library has no preview";
    // The placeholders are filled in with the first name of the suit and the standard name of the
    // card. With the German library the same mechanism gives Schellen and Unter.
    EXPECT_EQ(owner.SubstituteNames(QStringLiteral("#KA# #D#"), false), QStringLiteral("Karo Dame"));
}

TEST_F(GeneralOptionsDialogTest, OkAppliesAndStoresEveryControlCancelNone)
{
    Start();
    const QStringList before = Options(owner);
    // The action is handed over before Execute, because Execute returns only after the window is
    // closed, and it is the action that closes it.
    WhenShown(window.get(), [&] {
        EditEverything();
        window->reject();
    });
    EXPECT_FALSE(window->Execute());
    EXPECT_EQ(Options(owner), before);
    EXPECT_TRUE(NothingStored());
    // Cancelling must leave the drawing and the library selection alone as well, not just the
    // stored options.
    EXPECT_EQ(drawing.AnimationStep, 16);
    EXPECT_EQ(libraries.Cards.SelectedEntry, 0);

    WhenShown(window.get(), [&] {
        // Had the cancelled edits stayed in the controls, the toggling clicks of EditEverything
        // would now turn the options back to their defaults.
        EXPECT_EQ(Find<QComboBox>("ComboBild")->currentIndex(), 0) << "the controls show the options again";
        EditEverything();
        window->OkButton()->click();
    });
    EXPECT_TRUE(window->Execute());
    // In storage order as Options lists them. The suit choice has one digit per suit, in the order
    // Karo, Herz, Pik, Kreuz: Karo and Pik were set to index 1, the others stayed at 0, which
    // gives 1010. The value 8000 is the untouched default green, and the empty text is the sound
    // library, which EditEverything does not change.
    const QStringList expected = {
        "9", "12",           "12345",     "2", "0", "0", "8000", "1", "0", "1", "1010", "Deutsches Blatt",
        "",  "Bunte Rücken", "hinten.bmp"};
    EXPECT_EQ(Options(owner), expected);
    // Compared separately from the owner, since an option could be applied to the program and
    // still be missing from the settings files.
    EXPECT_EQ(StoredOptions(), expected);
    EXPECT_EQ(drawing.AnimationStep, 9);
    EXPECT_EQ(drawing.CardLibraryFile, QStringLiteral("zz-deutsch.zzl"));
    EXPECT_EQ(libraries.Cards.SelectedEntry, 1);
    EXPECT_EQ(libraries.Decks.SelectedEntry, 1);
    // Karo and Pik take the second names of the German library because of the digits 1 in the suit
    // choice, and the Bube becomes an Unter.
    EXPECT_EQ(owner.SubstituteNames(QStringLiteral("#KA# #PI# #B#"), false), QStringLiteral("Schellen Grün Unter"));

    WhenShown(window.get(), [&] {
        // The slider still stands at 9 from the run before; switching the animation off overrides
        // it and stores a speed of 0.
        Find<QCheckBox>("CheckAnimiert")->click();
        window->OkButton()->click();
    });
    EXPECT_TRUE(window->Execute());
    EXPECT_EQ(owner.CardSpeed, 0) << "no animation";
    EXPECT_EQ(drawing.AnimationStep, 0);
}

TEST_F(GeneralOptionsDialogTest, TheTablePageShowsItsOptionsAndOkStoresThemInTheirOwnSection)
{
    // Makes the starting values uneven: scaling and numbers on, move list and highlighting off.
    // The clicks below thus test switching in both directions.
    tisch.SetMoveList(false);
    Start();
    EXPECT_EQ(tisch.MoveList(), false) << "the start reads the controls back without changing them";
    // The table page is the last one, so its index follows from the count.
    const int page = window->Pages()->count() - 1;
    EXPECT_EQ(window->Pages()->tabText(page), QStringLiteral("Tisch"));
    struct Case {
        const char *box;
        TableOptions::Flag flag;
    };
    const Case cases[] = {{"CheckSkalieren", TableOptions::kScaling},
                          {"CheckZugliste", TableOptions::kMoveList},
                          {"CheckZahlen", TableOptions::kNumbers},
                          {"CheckSpielbar", TableOptions::kHighlightPlayable}};
    WhenShown(window.get(), [&] {
        for (const Case &c : cases) {
            QCheckBox *box = Find<QCheckBox>(c.box);
            // TableCheck and the object name must lead to the same box, otherwise the flag would
            // be tied to the wrong control.
            EXPECT_EQ(box, window->TableCheck(c.flag));
            EXPECT_EQ(box->isChecked(), tisch.Get(c.flag)) << c.box;
            // Each box is flipped once, so after OK each of the four flags must be the opposite of
            // what it was at the start.
            box->click();
        }
        window->OkButton()->click();
    });
    EXPECT_TRUE(window->Execute());
    EXPECT_FALSE(tisch.Scaling());
    EXPECT_TRUE(tisch.MoveList());
    EXPECT_FALSE(tisch.Numbers());
    EXPECT_TRUE(tisch.HighlightPlayable());
    // The table options are loaded by TableOptions itself and not by TDlgAllgemein, so they need a
    // check of their own, again with a fresh registry.
    TZZRegistry again(files);
    TableOptions loaded;
    loaded.Create(again);
    EXPECT_EQ(loaded, tisch);
}

TEST_F(GeneralOptionsDialogTest, ChoosingACardLibraryRefillsTheSuitListsWithTheirFirstNames)
{
    Start();
    // The page with the suit lists has to be current and the window shown before positions are
    // compared; on a hidden page the layout may not have placed the lists yet.
    window->Pages()->setCurrentIndex(3);
    ASSERT_EQ(window->Pages()->tabText(3), QStringLiteral("Bild"));
    window->show();
    // From top to bottom: Kreuz, Pik, Herz, Karo.
    const char *const lists[] = {"ComboKreuz", "ComboPik", "ComboHerz", "ComboKaro"};
    for (int k = 1; k < 4; ++k)
        EXPECT_LT(Find<QComboBox>(lists[k - 1])->y(), Find<QComboBox>(lists[k])->y()) << lists[k];
    // Moves the list off its first entry, so that the check for index 0 at the end proves the
    // refill has reset it.
    Find<QComboBox>("ComboKaro")->setCurrentIndex(1);
    EXPECT_EQ(SuitItems("ComboKaro"), QStringList({"Karo", "Eckstein"}));

    // Index 1 is the German library. The lists change with the choice itself, before OK is
    // clicked.
    window->CardLibraryList()->setCurrentIndex(1);
    EXPECT_EQ(SuitItems("ComboKaro"), QStringList({"Schell", "Schellen"}));
    EXPECT_EQ(SuitItems("ComboHerz"), QStringList({"Herz", "Herzen", "Rot"}));
    EXPECT_EQ(SuitItems("ComboPik"), QStringList({"Laub", "Grün"}));
    EXPECT_EQ(SuitItems("ComboKreuz"), QStringList({"Eichel", "Eicheln", "Eckern"}));
    for (const char *list : lists)
        EXPECT_EQ(Find<QComboBox>(list)->currentIndex(), 0) << list;
    window->hide();
}

TEST_F(GeneralOptionsDialogTest, AStoredSuitChoiceSelectsItsNames)
{
    // One digit is enough: it belongs to Karo and selects its second name, Eckstein. The suits
    // without a digit get their first name.
    StoreValue("Farben", QStringLiteral("1"));
    Start();
    EXPECT_EQ(Find<QComboBox>("ComboKaro")->currentText(), QStringLiteral("Eckstein"));
    for (const char *list : {"ComboHerz", "ComboPik", "ComboKreuz"})
        EXPECT_EQ(Find<QComboBox>(list)->currentIndex(), 0) << list;
    EXPECT_EQ(owner.SubstituteNames(QStringLiteral("#KA# bedienen"), false), QStringLiteral("Eckstein bedienen"));
}

TEST_F(GeneralOptionsDialogTest, ThePreviewShowsTheDeckLibraryChosenInTheList)
{
    Start();
    Find<QComboBox>("ComboDeckel")->setCurrentIndex(1);
    const QPixmap preview = window->Preview()->pixmap();
    // The size is taken in device-independent pixels, so the scale factor of the screen does not
    // change the result.
    EXPECT_EQ(preview.deviceIndependentSize().toSize(), QSize(249, 65));
    EXPECT_EQ(CentreOf(preview.toImage()), QColor(Qt::yellow));
    EXPECT_EQ(window->Preview()->size(), QSize(249, 65));
    // Back on the built-in entry, which has no preview, the old picture has to disappear.
    Find<QComboBox>("ComboDeckel")->setCurrentIndex(0);
    EXPECT_TRUE(window->Preview()->pixmap().isNull());
}

TEST_F(GeneralOptionsDialogTest, AChosenBackIsOnTheTableAtOnceAndStaysAfterCancel)
{
    Start();
    int refreshed = 0;
    QObject::connect(&drawing, &TCardDrawing::backsRefreshed, [&] { ++refreshed; });
    // The watcher must exist before the button is clicked, because the click opens the chooser as
    // a modal dialog and does not return until the chooser is closed.
    ModalWatcher<TDlgDeckel> chooser([](TDlgDeckel *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Deckblatt aussuchen"));
        auto *back = d->findChild<QLabel *>(QStringLiteral("Deckel2"));
        ASSERT_NE(back, nullptr);
        // A press on the picture of a back is enough to choose it and close the chooser; no OK
        // follows.
        SendMouse(back, QEvent::MouseButtonPress);
    });
    WhenShown(window.get(), [&] {
        // The chooser offers the backs of the library selected in the list, even though that
        // selection is not applied yet and gets cancelled afterwards.
        Find<QComboBox>("ComboDeckel")->setCurrentIndex(1);
        Find<QPushButton>("BtnDeckelAussuchen")->click();
        window->reject();
    });
    EXPECT_FALSE(window->Execute());
    EXPECT_EQ(chooser.opened, 1);
    // A chosen back takes effect at once in the owner and the drawing. Cancelling the window does
    // not take it back, but it does drop the library selected in the list.
    EXPECT_EQ(owner.BackNumber, 2);
    EXPECT_EQ(CentreOf(drawing.CardBack), ColourOf(102));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(owner.DeckLibraryTitle, QStringLiteral("MS Win' Kartenspiele")) << "the list itself was cancelled";
    EXPECT_TRUE(NothingStored());

    // This run changes nothing in the controls. OK saves the owner's options as a whole, and with
    // them the back chosen during the cancelled run.
    WhenShown(window.get(), [&] { window->OkButton()->click(); });
    EXPECT_TRUE(window->Execute());
    EXPECT_EQ(StoredOptions().at(5), QStringLiteral("2")) << "stored with the next save";
}

TEST_F(GeneralOptionsDialogTest, ThePreviewOpensTheChooserOnAClickAndADoubleClick)
{
    Start();
    ModalWatcher<TDlgDeckel> chooser([](TDlgDeckel *d) { d->reject(); });
    // Kept for the comparison at the end: opening the chooser and cancelling it must not redraw
    // the back as something else.
    const QImage back = drawing.CardBack;
    SendMouse(window->Preview(), QEvent::MouseButtonPress);
    SendMouse(window->Preview(), QEvent::MouseButtonDblClick);
    EXPECT_EQ(chooser.opened, 2);
    EXPECT_EQ(owner.BackNumber, 0) << "nothing chosen";
    EXPECT_EQ(drawing.CardBack, back);
}

TEST_F(GeneralOptionsDialogTest, APortFieldThatIsNoPortRefusesTheOptions)
{
    Start();
    struct Case {
        const char *text;
        const char *message;
    };
    // Two different refusals: the first two texts are not numbers at all, the last two are numbers
    // outside 1 to 65535.
    const Case cases[] = {{"", "'' ist kein gültiger Integerwert."},
                          {"neun", "'neun' ist kein gültiger Integerwert."},
                          {"70000", "70000 ist keine gültige Portnummer (1 bis 65535)."},
                          {"0", "0 ist keine gültige Portnummer (1 bis 65535)."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString message;
        // A new watcher for each case. It accepts the message box, as the click on OK would
        // otherwise wait for an answer.
        ModalWatcher<QMessageBox> box([&](QMessageBox *b) {
            message = b->text();
            b->accept();
        });
        WhenShown(window.get(), [&] {
            // A valid change next to the bad port. If the options were applied one by one before
            // the port is checked, the owner's delay would become 12 instead of staying at 5.
            Find<QSpinBox>("EditVerzoegerung")->setValue(12);
            Find<QLineEdit>("EditPort")->setText(QString::fromUtf8(c.text));
            window->OkButton()->click();
        });
        // The action does not close the window itself, so the refused OK also ends Execute, with
        // the result false.
        EXPECT_FALSE(window->Execute());
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(owner.ComputerDelay, 5) << "nothing applied";
        EXPECT_EQ(owner.NetPort, 9799);
        EXPECT_TRUE(NothingStored());
    }
}

TEST_F(GeneralOptionsDialogTest, BilddateiKeepsOnlyTheNameOfAFileInTheProgramFolder)
{
    Start();
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The file lies in the program folder because the test is about names there. open() creates it
    // and settles its name; the file is removed when the object goes out of scope.
    QTemporaryFile besides(programFolder + QStringLiteral("/zz-hinten-XXXXXX.bmp"));
    ASSERT_TRUE(besides.open());
    const QString elsewhere = settings.filePath(QStringLiteral("woanders.bmp"));
    ASSERT_TRUE(SolidPicture(QSize(8, 8), Qt::red).save(elsewhere, "BMP"));

    QStringList openedIn;
    QString choose;
    ModalWatcher<QFileDialog> files([&](QFileDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Hintergrundbild"));
        openedIn << d->directory().absolutePath();
        d->selectFile(choose);
        // QFileDialog declares accept() as protected, while QDialog has it public. The call
        // through the base class is allowed and, being virtual, still runs the version of
        // QFileDialog.
        static_cast<QDialog *>(d)->accept();
    });
    QString afterElsewhere, afterBesides;
    WhenShown(window.get(), [&] {
        auto *button = Find<QPushButton>("BtnHintenBild");
        // The first choice leaves a full path in the field, and the second dialog starts in that
        // path's folder. This is why openedIn holds the program folder first and the settings
        // folder second.
        choose = elsewhere;
        button->click();
        afterElsewhere = Find<QLineEdit>("EditHintenBild")->text();
        choose = besides.fileName();
        button->click();
        afterBesides = Find<QLineEdit>("EditHintenBild")->text();
        window->OkButton()->click();
    });
    EXPECT_TRUE(window->Execute());
    EXPECT_EQ(openedIn, QStringList({programFolder, settings.path()}))
        << "a name without folder opens the program's folder";
    // A picture from another folder keeps its full path, since the bare name would not lead back
    // to it.
    EXPECT_EQ(afterElsewhere, elsewhere);
    EXPECT_EQ(afterBesides, QFileInfo(besides.fileName()).fileName());
    EXPECT_EQ(owner.BackgroundPicture, afterBesides);
}

TEST_F(GeneralOptionsDialogTest, FarbeOffersGreenAndTheCurrentColourAndCountsOnlyOnOk)
{
    Start();
    // Red is the lowest byte and blue the highest, so 0x0000ff is red, 0xff0000 is blue and the
    // default 0x008000 is QColor(0, 128, 0).
    owner.BackgroundColour = 0x0000ff; // red
    QColor firstCustom, secondCustom;
    ModalWatcher<QColorDialog> colours([&](QColorDialog *d) {
        // The custom colours are static in QColorDialog, shared by the whole program. They are
        // read while the dialog is open, after the window has filled them in.
        firstCustom = QColorDialog::customColor(0);
        secondCustom = QColorDialog::customColor(1);
        d->setCurrentColor(Qt::blue);
        d->accept();
    });
    // The cancelled run comes first: it must leave the owner's red in place, so that the second
    // run offers red again as the current colour.
    for (bool ok : {false, true}) {
        WhenShown(window.get(), [&] {
            Find<QPushButton>("BtnHintenFarbe")->click();
            if (ok)
                window->OkButton()->click();
            else
                window->reject();
        });
        EXPECT_EQ(window->Execute(), ok);
        EXPECT_EQ(firstCustom, QColor(0, 128, 0));
        EXPECT_EQ(secondCustom, QColor(Qt::red));
        EXPECT_EQ(owner.BackgroundColour, ok ? 0xff0000u : 0x0000ffu);
    }
    EXPECT_EQ(StoredOptions().at(6), QStringLiteral("ff0000"));
}

TEST_F(GeneralOptionsDialogTest, SprecherIsEnabledExactlyWhileLogoxIsChosen)
{
    Start();
    auto *sprecher = Find<QPushButton>("BtnSprecher");
    EXPECT_FALSE(sprecher->isEnabled());
    // Changing the owner does not move the controls; WriteControls copies its options into them
    // and has to update the button as well.
    owner.SpeechSource = 1;
    window->WriteControls();
    EXPECT_TRUE(Find<QRadioButton>("CheckLogox")->isChecked());
    EXPECT_TRUE(sprecher->isEnabled());
    // The radio buttons exclude each other, so choosing this one deselects CheckLogox, and the
    // button must follow without OK.
    Find<QRadioButton>("CheckDLL")->click();
    EXPECT_FALSE(sprecher->isEnabled());
}

TEST_F(GeneralOptionsDialogTest, OkReachesTheTable)
{
    Start();
    TDlgRegeln regeln;
    TDlgWertung wertung;
    TDlgTeilnehmer teilnehmer;
    ZZRandom random;
    TZZDebugLog debugLog;
    TDlgBeste beste;
    // The table is given the same owner and drawing that the window works on. This is how accepted
    // options can reach it without being loaded again.
    TFormMain table({&regeln, &wertung, &teilnehmer, &owner, &random, &drawing, &debugLog, &beste, &store});
    TFormMainWindows windows;
    // A plain pointer: the fixture keeps ownership, and the table, local to the test, is gone
    // before the window is destroyed.
    windows.allgemein = window.get();
    table.SetWindows(windows);
    ModalWatcher<QColorDialog> colours([](QColorDialog *d) {
        d->setCurrentColor(Qt::blue);
        d->accept();
    });
    WhenShown(window.get(), [&] {
        Find<QRadioButton>("CheckNachWert")->click();
        Find<QPushButton>("BtnHintenFarbe")->click();
        window->OkButton()->click();
    });
    // The menu handler runs the window and returns after it is closed, so the results can be
    // checked directly afterwards.
    table.MenuAllgemeinesClick();
    EXPECT_EQ(table.Surface()->Colour, QColor(Qt::blue));
    EXPECT_EQ(drawing.TableColour, QColor(Qt::blue));
    // CheckNachWert sorts by value, which must arrive in the engine's hand and not just in the
    // owner's options.
    EXPECT_FALSE(table.Engine().Hand(1).SortBySuit);
}

} // namespace
