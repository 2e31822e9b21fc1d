// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TDlgAllgemeinWindow.h"

#include "platform/HelpRequest.h"

#include "options/OptionWindowParts.h"
#include "options/TZZRegistry.h"
#include "cards/CardDrawing.h"
#include "table/TDlgDeckel.h"
#include "table/TDlgSprecher.h"
#include "sound/TZZSound.h"
#include "resources/ZZPictures.h"
#include "cards/ZibLibDecks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Builds the dialog of general settings and moves its values between options, controls and the
// running program. The constructor creates the pages; WriteControls fills them from the options,
// ReadControls checks them and writes them back, and Apply passes the result to drawing, names and
// sound. Create runs that chain once without showing the dialog, while Execute shows it and saves
// after acceptance. ReadControls must come before Apply, because it selects the library entries
// that Apply reads.
template <typename W> W *Named(W *widget, const char *name, const QString &hint = QString())
{
    widget->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

// Serves both as the fixed size of the preview label and as the limit to which DeckLibraryChanged
// shrinks a back.
const QSize kPreviewSize{249, 65};
// Indexed by suit number less one: Karo 1, Herz 2, Pik 3, Kreuz 4. The two symbol tables below
// keep the same order.
const char *const kSuitListNames[4] = {"ComboKaro", "ComboHerz", "ComboPik", "ComboKreuz"};
const char *const kFrenchSymbols[4] = {"regel-karo", "regel-herz", "regel-pik", "regel-kreuz"};
const char *const kGermanSymbols[4] = {"regel-schell", "regel-herz", "regel-laub", "regel-eichel"};

// The check boxes of the "Tisch" page, in the order of TableOptions::Flag.
struct TableCheckInfo {
    const char *name;
    const char *caption;
    const char *hint;
};
// The constructor, WriteControls and ReadControls pair row k with TableOptions::Flag(k), so a row
// in the wrong place would switch another option.
const TableCheckInfo kTableChecks[TableOptions::kFlagCount] = {
    {"CheckSkalieren", "Tisch mit dem Fenster vergrößern",
     "Karten, Stapel und Namen wachsen mit dem Fenster; F11 schaltet die Vollbildanzeige um"},
    {"CheckZugliste", "Zugliste neben dem Tisch", "jeder Zug als eine Zeile neben oder unter dem Tisch"},
    {"CheckZahlen", "Kartenzahl bei den Namen und in der Regel",
     "die Zahl der Karten jedes Spielers an seinem Namen, die Zahl der zu ziehenden Karten in der Statuszeile"},
    {"CheckSpielbar", "spielbare Karten hervorheben", "hebt die Karten der Hand hervor, die gelegt werden dürfen"},
};

// Keeps the order of the entries, so a row in a combo box is also the entry number in its library.
QStringList TitlesOfList(const TZibLibrary &list)
{
    QStringList titles;
    for (int k = 0; k < list.EntryCount; ++k)
        titles << list.TitleOf(k);
    return titles;
}

// The option holds red in the lowest byte, then green, then blue: 0x008000 is the green (0, 128,
// 0).
QColor FromOption(uint32_t c)
{
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// The inverse of FromOption. Alpha is not stored.
uint32_t ToOption(const QColor &c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

} // namespace

LibraryTitles TDlgAllgemeinWindow::TitlesOf(const TZibLibraries &libraries)
{
    LibraryTitles titles;
    titles.decks = TitlesOfList(libraries.Decks);
    titles.cards = TitlesOfList(libraries.Cards);
    titles.cardKinds.clear();
    // Runs parallel to the card titles: cardKinds[k] belongs to cards[k].
    for (int k = 0; k < libraries.Cards.EntryCount; ++k)
        titles.cardKinds << libraries.Cards.KindOf(k);
    titles.sounds = TitlesOfList(libraries.Sounds);
    return titles;
}

// Options, libraries, drawing and store are kept as references, so they must outlive the dialog.
// The values set here are starting values that WriteControls replaces.
TDlgAllgemeinWindow::TDlgAllgemeinWindow(TDlgAllgemein &owner, TableOptions &table, TZibLibraries &libraries,
                                         TCardDrawing &drawing, TZZRegistry &store, QWidget *parent)
    : QDialog(parent), owner_(owner), table_(table), libraries_(libraries), drawing_(drawing), store_(store)
{
    setObjectName(QStringLiteral("TDlgAllgemein"));
    setWindowTitle(QStringLiteral("Allgemeine Einstellungen"));
    auto *layout = new QVBoxLayout(this);
    tabs_ = OptionWindowParts::AddPages(this, layout, "PageAllgemein");

    QBoxLayout *p = OptionWindowParts::AddPage(tabs_, QStringLiteral(" Blatt "));
    p->addWidget(new QLabel(QStringLiteral("Karten auf der Hand sortieren ...")));
    nachFarbe_ = Named(new QRadioButton(QStringLiteral("nach Farbe und Wert")), "CheckNachFarbe");
    nachWert_ = Named(new QRadioButton(QStringLiteral("nach Wert und Farbe")), "CheckNachWert");
    nachFarbe_->setChecked(true);
    p->addWidget(nachFarbe_);
    p->addWidget(nachWert_);
    p->addStretch(1);

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral(" Animation "));
    animiert_ = Named(new QCheckBox(QStringLiteral("animierte Karten")), "CheckAnimiert",
                      QStringLiteral("Karten werden über die Spielfläche bewegt oder springen direkt an ihr Ziel"));
    animiert_->setChecked(true);
    p->addWidget(animiert_);
    auto *tempoRow = new QHBoxLayout;
    tempo_ = Named(new QSlider(Qt::Horizontal), "ScrollTempo",
                   QStringLiteral("beeinflußt die Geschwindigkeit der Bewegung der Karten"));
    // Starts at 1 because a CardSpeed of 0 means that the cards are not animated; the check box
    // stands for that case.
    tempo_->setRange(1, 24);
    tempo_->setPageStep(4);
    tempo_->setValue(16);
    tempoRow->addWidget(new QLabel(QStringLiteral("Tempo   -")));
    tempoRow->addWidget(tempo_, 1);
    tempoRow->addWidget(new QLabel(QStringLiteral("+")));
    p->addLayout(tempoRow);
    p->addSpacing(8);
    p->addWidget(new QLabel(QStringLiteral("Verzögerung für Computerspieler")));
    auto *delayRow = new QHBoxLayout;
    verzoegerung_ = Named(new QSpinBox, "EditVerzoegerung");
    // In tenths of a second, so the 5 below is half a second.
    verzoegerung_->setRange(0, 20);
    verzoegerung_->setValue(5);
    auto *unit = Named(new QLabel(QStringLiteral("Zehntelsekunden")), "LabelZehntel",
                       QStringLiteral("die Zeit bis der nächste Computerspieler legt"));
    delayRow->addWidget(verzoegerung_);
    delayRow->addWidget(unit);
    delayRow->addStretch(1);
    p->addLayout(delayRow);
    p->addStretch(1);

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral("Deckel"));
    comboDeckel_ = Named(new QComboBox, "ComboDeckel", QStringLiteral("Titel der DLL mit Deckblättern"));
    comboDeckel_->addItems(TitlesOfList(libraries_.Decks));
    p->addWidget(comboDeckel_);
    auto *aussuchen = Named(new QPushButton(QStringLiteral("Aussuchen")), "BtnDeckelAussuchen",
                            QStringLiteral("Auswahl eines Deckblatts aus o.g. Datei"));
    p->addWidget(aussuchen, 0, Qt::AlignLeft);
    vorschau_ = Named(new QLabel, "ImageVorschau", QStringLiteral("Aussuchen"));
    vorschau_->setFixedSize(kPreviewSize);
    vorschau_->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so eventFilter watches for mouse presses on the preview.
    vorschau_->installEventFilter(this);
    p->addWidget(vorschau_, 0, Qt::AlignHCenter);
    p->addStretch(1);
    connect(aussuchen, &QPushButton::clicked, this, &TDlgAllgemeinWindow::ChooseBack);
    // Connected after the box is filled, so that filling it does not already load a preview.
    connect(comboDeckel_, &QComboBox::currentIndexChanged, this, &TDlgAllgemeinWindow::DeckLibraryChanged);

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral("Bild"));
    comboBild_ = Named(new QComboBox, "ComboBild", QStringLiteral("Name der Spielkartenmotive"));
    comboBild_->addItems(TitlesOfList(libraries_.Cards));
    p->addWidget(comboBild_);
    auto *suits = new QGridLayout;
    // From top to bottom: Kreuz, Pik, Herz, Karo.
    for (int row = 0; row < 4; ++row) {
        // Row 0 is suit 4 (Kreuz) and row 3 is suit 1 (Karo), while the arrays stay indexed by
        // suit - 1.
        const int suit = 4 - row;
        auto *symbol = new QLabel;
        symbol->setFixedSize(33, 33);
        suitSymbols_[suit - 1] = symbol;
        auto *list = Named(new QComboBox, kSuitListNames[suit - 1]);
        suitLists_[suit - 1] = list;
        suits->addWidget(symbol, row, 0);
        suits->addWidget(list, row, 1);
    }
    p->addLayout(suits);
    p->addStretch(1);
    // CardLibraryChanged fills the four suit lists, so they have to exist before this connection
    // can fire.
    connect(comboBild_, &QComboBox::currentIndexChanged, this, &TDlgAllgemeinWindow::CardLibraryChanged);

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral("Hintergrund"));
    auto *bilddatei = Named(new QPushButton(QStringLiteral("Bilddatei")), "BtnHintenBild",
                            QStringLiteral("Dialogfenster zum Suchen einer Bitmap"));
    hintenBild_ = Named(new QLineEdit, "EditHintenBild",
                        QStringLiteral("Pfad und Name der Bitmap-Datei, die als Hintergrund dient"));
    hintenFarbe_ = Named(new QPushButton(QStringLiteral("Farbe")), "BtnHintenFarbe",
                         QStringLiteral("Farbe für den Hintergrund aussuchen"));
    p->addWidget(bilddatei, 0, Qt::AlignLeft);
    p->addWidget(hintenBild_);
    p->addWidget(hintenFarbe_, 0, Qt::AlignLeft);
    p->addStretch(1);
    connect(bilddatei, &QPushButton::clicked, this, &TDlgAllgemeinWindow::ChooseBackgroundFile);
    connect(hintenFarbe_, &QPushButton::clicked, this, &TDlgAllgemeinWindow::ChooseColour);

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral("Ton"));
    comboTon_ = Named(new QComboBox, "ComboTon", QStringLiteral("Umfang der akustischen Meldungen"));
    // The row number is itself the stored SoundLevel, 0 for "stumm" to 4 for "Kommentare";
    // reordering the rows would change what saved settings mean.
    comboTon_->addItems({QStringLiteral("stumm"), QStringLiteral("Systemtöne"), QStringLiteral("Warnungen"),
                         QStringLiteral("Hinweise"), QStringLiteral("Kommentare")});
    comboTon_->setCurrentIndex(4);
    p->addWidget(comboTon_);
    ohneDialoge_ = Named(new QCheckBox(QStringLiteral("Regelverstöße ohne Dialogfenster")), "CheckOhneDialoge",
                         QStringLiteral("schaltet die Dialogfenster ab, die normalerweise bei Regelverstößen geöffnet "
                                        "werden"));
    p->addWidget(ohneDialoge_);
    p->addWidget(new QLabel(QStringLiteral("Quelle für Sprachausgabe")));
    auto *source = new QButtonGroup(this);
    checkDll_ = Named(new QRadioButton(QStringLiteral("DLL")), "CheckDLL");
    checkDll_->setChecked(true);
    comboSpeech_ = Named(new QComboBox, "ComboSpeech", QStringLiteral("Titel der DLL mit den Sprachfragmenten"));
    comboSpeech_->addItems(TitlesOfList(libraries_.Sounds));
    checkLogox_ = Named(new QRadioButton(QStringLiteral("Logox")), "CheckLogox");
    // The voice dialog comes with the speech output.
    sprecher_ = Named(new QPushButton(QStringLiteral("Sprecher")), "BtnSprecher",
                      QStringLiteral("Sprecher aussuchen / manipulieren"));
    // Matches the source checked above, "DLL". The toggled signal further down keeps the button in
    // step with "Logox".
    sprecher_->setEnabled(false);
    source->addButton(checkDll_);
    source->addButton(checkLogox_);
    auto *dllRow = new QHBoxLayout;
    dllRow->addWidget(checkDll_);
    dllRow->addWidget(comboSpeech_, 1);
    auto *logoxRow = new QHBoxLayout;
    logoxRow->addWidget(checkLogox_);
    logoxRow->addWidget(sprecher_);
    logoxRow->addStretch(1);
    p->addLayout(dllRow);
    p->addLayout(logoxRow);
    p->addStretch(1);
    connect(checkLogox_, &QRadioButton::toggled, sprecher_, &QWidget::setEnabled);
    connect(sprecher_, &QPushButton::clicked, this, [this] {
        // Without a sound object there is no speech to set a voice for, and the click does
        // nothing.
        if (sound_)
            TDlgSprecher::ShowVoiceDialog(sound_->Speech(), store_, this);
    });

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral("Netzwerk"));
    auto *portRow = new QHBoxLayout;
    portRow->addWidget(Named(new QLabel(QStringLiteral("Portnummer")), "LabelPort",
                             QStringLiteral("über diesen TCP-Port ist Zib Zib auf diesem PC erreichbar")));
    port_ =
        Named(new QLineEdit(QStringLiteral("9799")), "EditPort", QStringLiteral("ein Wert zwischen 1025 und 32000"));
    port_->setMaxLength(5);
    port_->setFixedWidth(70);
    portRow->addWidget(port_);
    portRow->addStretch(1);
    p->addLayout(portRow);
    chat_ = Named(new QCheckBox(QStringLiteral("Chatfenster automatisch öffnen")), "CheckChat");
    p->addWidget(chat_);
    p->addStretch(1);

    p = OptionWindowParts::AddPage(tabs_, QStringLiteral("Tisch"));
    for (int k = 0; k < TableOptions::kFlagCount; ++k) {
        const TableCheckInfo &info = kTableChecks[k];
        tableChecks_[k] = Named(OptionWindowParts::AddCheck(p, info.name, QString::fromUtf8(info.caption)), info.name,
                                QString::fromUtf8(info.hint));
        tableChecks_[k]->setChecked(TableOptions::Flags()[k].defaultValue);
    }
    p->addStretch(1);

    ok_ = OptionWindowParts::AddButtons(this, layout, HelpContext::Allgemein);

    // The box already stood on its first entry when the signal was connected, so the suit lists
    // and symbols have to be filled by hand.
    CardLibraryChanged(0);
}

// Goes by the row shown in the box, not by the library's SelectedEntry, which changes in
// ReadControls. The preview and the choice of a back thus follow the box before the dialog is
// accepted.
QString TDlgAllgemeinWindow::DeckFile() const
{
    return libraries_.Decks.FileOf(comboDeckel_->currentIndex());
}

// Drawn at the device pixel ratio, so the 33 x 33 symbols stay sharp on scaled screens.
void TDlgAllgemeinWindow::ShowSuitSymbols(bool german)
{
    for (int k = 0; k < 4; ++k)
        suitSymbols_[k]->setPixmap(ZZPictures::Pixmap(QLatin1String(german ? kGermanSymbols[k] : kFrenchSymbols[k]),
                                                      QSize(33, 33), devicePixelRatioF()));
}

// Kind 1 gets the German suit symbols, other kinds the French ones. The name lists are rebuilt and
// fall back to their first row, so a stored choice has to be set after this call.
void TDlgAllgemeinWindow::CardLibraryChanged(int index)
{
    ShowSuitSymbols(libraries_.Cards.KindOf(index) == 1);
    for (int suit = 1; suit <= 4; ++suit) {
        QComboBox *list = suitLists_[suit - 1];
        list->clear();
        // The names come as one comma-separated string; empty parts are skipped, so they take no
        // row and do not count in the stored index.
        list->addItems(owner_.SuitNameList(index, suit).split(QLatin1Char(','), Qt::SkipEmptyParts));
        list->setCurrentIndex(0);
    }
}

// Shows picture 0 of the chosen deck file. If none can be loaded, the null pixmap clears the
// preview.
void TDlgAllgemeinWindow::DeckLibraryChanged(int)
{
    QImage preview;
    libraries_.Decks.LoadBackPicture(DeckFile(), 0, false, preview);
    QPixmap picture = QPixmap::fromImage(preview);
    // Smaller pictures keep their size. The comparison uses device-independent units but scaling
    // works in real pixels: at a ratio of 2 the limit is 498 x 130.
    if (!picture.isNull() && (picture.deviceIndependentSize().width() > kPreviewSize.width() ||
                              picture.deviceIndependentSize().height() > kPreviewSize.height()))
        picture =
            picture.scaled(kPreviewSize * picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    vorschau_->setPixmap(picture);
}

// Copies the options into the controls. A library title that is no longer found gives -1, which
// becomes row 0, the first entry.
void TDlgAllgemeinWindow::WriteControls()
{
    (owner_.SortHandBySuit ? nachFarbe_ : nachWert_)->setChecked(true);
    animiert_->setChecked(owner_.CardSpeed > 0);
    // With animation off there is no speed to show, so the slider goes to its default of 16.
    tempo_->setValue(owner_.CardSpeed < 1 ? 16 : owner_.CardSpeed);
    verzoegerung_->setValue(owner_.ComputerDelay);
    comboDeckel_->setCurrentIndex(std::max(0, comboDeckel_->findText(owner_.DeckLibraryTitle)));
    // Called directly because setCurrentIndex sends no signal when the row stays the same.
    DeckLibraryChanged(comboDeckel_->currentIndex());
    const int bild = std::max(0, comboBild_->findText(owner_.CardLibraryTitle));
    {
        // Blocked so that the lists are not built twice; the direct call below builds them even
        // when the row has not changed.
        const QSignalBlocker block(comboBild_);
        comboBild_->setCurrentIndex(bild);
    }
    CardLibraryChanged(bild);
    // One digit for each suit, from Karo to Kreuz. The padding makes at(k) valid for short or
    // empty values: "21" is read as 2, 1, 0, 0.
    const QString choice = owner_.SuitNameChoice + QStringLiteral("0000");
    for (int k = 0; k < 4; ++k) {
        const int index = choice.at(k).unicode() - '0';
        // A character that is no digit, or a row the list does not have, falls back to the first
        // name.
        suitLists_[k]->setCurrentIndex(index >= 0 && index < suitLists_[k]->count() ? index : 0);
    }
    hintenBild_->setText(owner_.BackgroundPicture);
    colour_ = FromOption(owner_.BackgroundColour);
    ShowColour();
    // Keeps a stored level outside 0 ... 4 from leaving the box without a row.
    comboTon_->setCurrentIndex(std::clamp(owner_.SoundLevel, 0, 4));
    ohneDialoge_->setChecked(owner_.QuietViolations);
    (owner_.SpeechSource > 0 ? checkLogox_ : checkDll_)->setChecked(true);
    sprecher_->setEnabled(checkLogox_->isChecked());
    comboSpeech_->setCurrentIndex(std::max(0, comboSpeech_->findText(owner_.SoundLibraryTitle)));
    port_->setText(QString::number(owner_.NetPort));
    chat_->setChecked(owner_.AutoOpenChat);
    for (int k = 0; k < TableOptions::kFlagCount; ++k)
        tableChecks_[k]->setChecked(table_.Get(TableOptions::Flag(k)));
}

// Checks the port before it writes anything, so a false result leaves options and libraries as
// they were.
bool TDlgAllgemeinWindow::ReadControls()
{
    bool portOk = false;
    const int port = port_->text().toInt(&portOk);
    if (!portOk) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(port_->text()));
        return false;
    }
    // A socket port has 16 bits; a larger number would quietly become another port.
    if (port < 1 || port > 65535) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("%1 ist keine gültige Portnummer (1 bis 65535).").arg(port));
        return false;
    }
    owner_.SortHandBySuit = nachFarbe_->isChecked();
    // 0 stands for no animation. The slider's position is not stored then, and WriteControls shows
    // 16 next time.
    owner_.CardSpeed = animiert_->isChecked() ? tempo_->value() : 0;
    owner_.ComputerDelay = verzoegerung_->value();
    // The title is read back through SelectedEntry, so the stored option names the entry the
    // library holds as selected.
    libraries_.Decks.SelectEntry(comboDeckel_->currentIndex());
    owner_.DeckLibraryTitle = libraries_.Decks.TitleOf(libraries_.Decks.SelectedEntry);
    libraries_.Cards.SelectEntry(comboBild_->currentIndex());
    owner_.CardLibraryTitle = libraries_.Cards.TitleOf(libraries_.Cards.SelectedEntry);
    QString choice;
    // An empty list has the index -1, which is written as 0, so the digits of the other suits keep
    // their places.
    for (int k = 0; k < 4; ++k)
        choice += QString::number(std::max(0, suitLists_[k]->currentIndex()));
    owner_.SuitNameChoice = choice;
    owner_.BackgroundPicture = hintenBild_->text();
    owner_.BackgroundColour = ToOption(colour_);
    owner_.SoundLevel = comboTon_->currentIndex();
    owner_.QuietViolations = ohneDialoge_->isChecked();
    owner_.SpeechSource = checkLogox_->isChecked() ? 1 : 0;
    libraries_.Sounds.SelectEntry(comboSpeech_->currentIndex());
    owner_.SoundLibraryTitle = libraries_.Sounds.TitleOf(libraries_.Sounds.SelectedEntry);
    owner_.NetPort = port;
    owner_.AutoOpenChat = chat_->isChecked();
    for (int k = 0; k < TableOptions::kFlagCount; ++k)
        table_.Set(TableOptions::Flag(k), tableChecks_[k]->isChecked());
    return true;
}

// Works from the selected deck entry, not from the box, so ReadControls must have run. The new
// back is set before RefreshBacks; the faces are reloaded at once or left to ReloadFacesLater.
void TDlgAllgemeinWindow::ReloadCardPictures(bool facesLater)
{
    const QString deckFile = libraries_.Decks.FileOf(libraries_.Decks.SelectedEntry);
    QImage back;
    // A first start has no back number; the program's own back stands in.
    libraries_.Decks.LoadBackPicture(deckFile, owner_.BackNumber > 0 ? owner_.BackNumber : 13, true, back);
    drawing_.CardBack = back;
    drawing_.RefreshBacks();
    if (facesLater)
        drawing_.ReloadFacesLater();
    else
        drawing_.ReloadFaces();
}

// Passes on the options and selected entries that ReadControls has stored. The card library is set
// before the pictures are reloaded, so that the faces come from the new file.
void TDlgAllgemeinWindow::Apply(bool facesLater)
{
    drawing_.SetAnimationStep(owner_.CardSpeed);
    drawing_.SetCardLibrary(libraries_.Cards.FileOf(libraries_.Cards.SelectedEntry));
    ReloadCardPictures(facesLater);
    owner_.ApplyNames();
    // Without a sound object the sound settings stay in the options and nothing is passed on.
    if (sound_) {
        const int sounds = libraries_.Sounds.SelectedEntry;
        sound_->SetSoundLibrary(libraries_.Sounds.FileOf(sounds), libraries_.Sounds.TypeOf(sounds));
        sound_->SetSpeechActive(owner_.SpeechSource == 1);
    }
}

// Sends the stored options through the controls and back, which brings them into range and selects
// the library entries Apply needs. An unknown deck title, for example, is replaced by that of the
// first entry.
void TDlgAllgemeinWindow::Create()
{
    WriteControls();
    ReadControls();
    Apply(true);
    DeckLibraryChanged(comboDeckel_->currentIndex());
}

// Filling the controls first discards edits left from an earlier, cancelled visit. After a cancel
// or a refused port nothing is applied or saved here.
bool TDlgAllgemeinWindow::Execute()
{
    WriteControls();
    tabs_->setFocus();
    if (exec() != QDialog::Accepted || !ReadControls())
        return false;
    Apply();
    owner_.SaveOptions(store_);
    table_.Save(store_);
    return true;
}

// Takes effect at once in the drawing and in BackNumber, without waiting for the dialog to be
// accepted. A number of 0 or less leaves the back as it is.
void TDlgAllgemeinWindow::TakeBack(int number)
{
    if (number <= 0)
        return;
    QImage back;
    libraries_.Decks.LoadBackPicture(DeckFile(), number, true, back);
    drawing_.CardBack = back;
    drawing_.RefreshBacks();
    owner_.BackNumber = number;
}

void TDlgAllgemeinWindow::ChooseBack()
{
    TakeBack(TDlgDeckel::ChooseBack(libraries_.Decks, DeckFile(), this));
}

void TDlgAllgemeinWindow::ChooseBackgroundFile()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString current = hintenBild_->text();
    const QFileInfo info(current);
    // A bare file name stands for a file in the program folder; a name with a slash opens the
    // dialog in its own folder.
    const QString folder = current.contains(QLatin1Char('/')) ? info.absolutePath() : programFolder;
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Hintergrundbild"), QDir(folder).filePath(info.fileName()),
                                     QStringLiteral("Bitmaps (*.bmp *.BMP)"));
    if (file.isEmpty())
        return;
    const QFileInfo chosen(file);
    const bool inProgramFolder = chosen.absolutePath().compare(programFolder, Qt::CaseInsensitive) == 0;
    // A picture directly in the program folder is stored by name alone, the form the folder choice
    // above understands; others keep their full path.
    hintenBild_->setText(inProgramFolder ? chosen.fileName() : file);
}

void TDlgAllgemeinWindow::ChooseColour()
{
    QColorDialog::setCustomColor(0, QColor(0, 128, 0));
    QColorDialog::setCustomColor(1, colour_);
    const QColor chosen = QColorDialog::getColor(colour_, this, QStringLiteral("Farbe"));
    // A cancelled colour dialog returns an invalid colour, and the current one stays.
    if (chosen.isValid())
        colour_ = chosen;
    ShowColour();
}

// The swatch on the button shows colour_, the value ReadControls stores, so this has to follow
// each change of it.
void TDlgAllgemeinWindow::ShowColour()
{
    QPixmap swatch(16, 16);
    swatch.fill(colour_);
    hintenFarbe_->setIcon(QIcon(swatch));
}

// A press on the preview acts like the "Aussuchen" button and is consumed by returning true; other
// events go on to QDialog.
bool TDlgAllgemeinWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vorschau_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        ChooseBack();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
