#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Values of the general options, read directly by the engine, the table and
// the sound module, plus the substitution of suit and picture names. The
// dialog window, the library lists and applying the options live in the table.
class TDlgAllgemein {
public:
    int CardSpeed = 16;        // "Delay": animation step, 0 = no animation
    int ComputerDelay = 5;     // "Animation": tenths of a second
    int NetPort = 9799;        // "Port"
    int SoundLevel = 4;        // "Ton": 0 stumm ... 4 Kommentare
    int SpeechSource = 0;      // "TTSQuelle": 0 sound library, 1 speech engine
    int BackNumber = 0;        // "Deckel"
    uint32_t BackgroundColour = 0x008000; // "HgrFarbe", 0x00BBGGRR
    bool AutoOpenChat = false; // "Chat"
    bool SortHandBySuit = true; // "Blatt"
    bool QuietViolations = false; // "SoundOhneDialoge"
    QString SuitNameChoice = QStringLiteral("0000"); // "Farben"
    QString CardLibraryTitle = QStringLiteral("amerikanisch"); // "BildDLL"
    QString SoundLibraryTitle;  // "TonDLL"
    QString DeckLibraryTitle = QStringLiteral("MS Win' Kartenspiele"); // "DeckelDLL"
    QString BackgroundPicture;  // "HgrBild"

    bool SoundOn() const { return SoundLevel > 0; }
    bool IsWarningsLevel() const { return SoundLevel == 2; }
    bool IsHintsLevel() const { return SoundLevel == 3; }
    bool IsCommentsLevel() const { return SoundLevel == 4; }

    // Kind of the selected card library: 0 French suits, 1 German suits.
    int CardLibraryKind() const { return cardLibraryKind_; }
    void SetCardLibraryKind(int kind) { cardLibraryKind_ = kind == 1 ? 1 : 0; }

    // Comma-separated name list of a suit 1 ... 4 for a library kind; empty
    // for a suit outside 1 ... 4.
    static QString SuitNameListForKind(int kind, int suit);
    // Picture name of a value 5 (Bube) ... 8 (As) for a library kind.
    static QString PictureName(int kind, int value);

    // Returns the name in force for suit 1 ... 4; a non-empty name replaces it.
    QString CurrentSuitName(int suit, const QString &newName = QString());
    QString SubstituteNames(const QString &text, bool fold) const;

private:
    int cardLibraryKind_ = 0;
    std::array<QString, 4> currentSuitNames_{
        QStringLiteral("Karo"), QStringLiteral("Herz"), QStringLiteral("Pik"), QStringLiteral("Kreuz")};
};
