// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class TZZRegistry;

// The titles the three library lists offer, in list order, and the kind of
// each card library (0 French suits, 1 German suits). Without a scan only the
// built-in entries exist.
struct LibraryTitles {
    QStringList decks{QStringLiteral("MS Win' Kartenspiele")};
    QStringList cards{QStringLiteral("amerikanisch")};
    QList<int> cardKinds{0};
    QStringList sounds;
};

// Values of the general options, read directly by the engine, the table and
// the sound module, plus the substitution of suit and picture names. The
// dialog window, the library lists and applying the options live in the table.
class TDlgAllgemein
{
public:
    int CardSpeed = 16;                                                // "Delay": animation step, 0 = no animation
    int ComputerDelay = 5;                                             // "Animation": tenths of a second
    int NetPort = 9799;                                                // "Port"
    int SoundLevel = 4;                                                // "Ton": 0 stumm ... 4 Kommentare
    int SpeechSource = 0;                                              // "TTSQuelle": 0 sound library, 1 speech engine
    int BackNumber = 0;                                                // "Deckel"
    uint32_t BackgroundColour = 0x008000;                              // "HgrFarbe", 0x00BBGGRR
    bool AutoOpenChat = false;                                         // "Chat"
    bool SortHandBySuit = true;                                        // "Blatt"
    bool QuietViolations = false;                                      // "SoundOhneDialoge"
    QString SuitNameChoice = QStringLiteral("0000");                   // "Farben"
    QString CardLibraryTitle = QStringLiteral("amerikanisch");         // "BildDLL"
    QString SoundLibraryTitle;                                         // "TonDLL"
    QString DeckLibraryTitle = QStringLiteral("MS Win' Kartenspiele"); // "DeckelDLL"
    QString BackgroundPicture;                                         // "HgrBild"

    static constexpr uint32_t kDefaultColour = 0x008000; // green
    static constexpr int kDefaultPort = 9799;

    // Start of the program: the defaults the dialog starts with (speech when
    // the speech engine could be created), overridden by the stored values,
    // normalised against the library lists, suit names and library kind in
    // force.
    void Create(TZZRegistry &store, const LibraryTitles &libraries, bool speechAvailable);
    // All fifteen options from and to the product key of the user root.
    void LoadOptions(TZZRegistry &store);
    void SaveOptions(TZZRegistry &store) const;
    // What showing the options in the dialog and reading them back makes of
    // them: ranges of the controls, titles missing from their list replaced by
    // the list's first, suit choices that do not fit the card library's lists
    // set to the first name.
    void Normalise();
    // The card library kind and the suit names in force from the chosen card
    // library and SuitNameChoice.
    void ApplyNames();
    // A file that exists becomes the background picture and all options are
    // saved at once; otherwise nothing happens. Returns whether it was taken.
    bool SetBackgroundPicture(TZZRegistry &store, const QString &fileName);

    const LibraryTitles &Libraries() const { return libraries_; }
    void SetLibraries(const LibraryTitles &libraries) { libraries_ = libraries; }
    // Index of the card library with CardLibraryTitle, 0 when none has it.
    int CardLibraryIndex() const;
    // Name list of a suit for the kind of a card library of the list; empty
    // for a suit outside 1 ... 4 or an index outside the list.
    QString SuitNameList(int libraryIndex, int suit) const;

    // The sound module asks these (0 stumm, 1 Systemtöne, 2 Warnungen, 3 Hinweise, 4 Kommentare).
    bool SoundOn() const { return SoundLevel > 0; }
    bool IsWarningsLevel() const { return SoundLevel == 2; }
    bool IsHintsLevel() const { return SoundLevel == 3; }
    bool IsCommentsLevel() const { return SoundLevel == 4; }

    // Kind of the selected card library: 0 French suits, 1 German suits.
    int CardLibraryKind() const { return cardLibraryKind_; }
    void SetCardLibraryKind(int kind)
    {
        cardLibraryKind_ = kind == 1 ? 1 : 0;
        ++namesGeneration_;
    }
    // Changes whenever the library kind or a suit name in force may have
    // changed: texts made from the names know when to be made again.
    unsigned NamesGeneration() const { return namesGeneration_; }

    // Comma-separated name list of a suit 1 ... 4 for a library kind; empty
    // for a suit outside 1 ... 4.
    static QString SuitNameListForKind(int kind, int suit);
    // Picture name of a value 5 (Bube) ... 8 (As) for a library kind.
    static QString PictureName(int kind, int value);

    // Returns the name in force for suit 1 ... 4; a non-empty name replaces it.
    QString CurrentSuitName(int suit, const QString &newName = QString());
    QString SubstituteNames(const QString &text, bool fold) const;

private:
    template <typename Self, typename Visit> static void ForEachStored(Self &self, Visit &&visit);

    LibraryTitles libraries_;
    int cardLibraryKind_ = 0;
    unsigned namesGeneration_ = 0;
    std::array<QString, 4> currentSuitNames_{QStringLiteral("Karo"), QStringLiteral("Herz"), QStringLiteral("Pik"),
                                             QStringLiteral("Kreuz")};
};
