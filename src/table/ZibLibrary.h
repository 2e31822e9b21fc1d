#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>

class TCardDrawing;

// Folders searched for library containers (*.zzl), in this order: the program's folder, the
// installed data folder and the user's data folder ($XDG_DATA_HOME/zibzib/libraries). A file
// name found in an earlier folder hides the same name in a later one.
QStringList DefaultLibraryFolders();
QStringList LibraryFolders();
// Replaces the search folders (tests, or a program started from elsewhere); an empty list
// restores the defaults.
void SetLibraryFolders(const QStringList &folders);
// Full path of the library file `name` (a plain file name, as the lists keep it); empty when
// no folder has it or the name is not a plain file name.
QString LocateLibrary(const QString &name);

// The acceptance code a deck library carries as its type: the first 8 bytes of
// SHA-256("ZibZib-DECKELDLL:" + title as UTF-8), as 16 capital hexadecimal digits.
QString DeckAcceptanceCode(const QString &title);

// One list of resource libraries of a kind: the built-in entry (decks, cards) and the
// containers whose marking string fits the kind, sorted by file name without regard to case.
class TZibLibrary
{
public:
    static constexpr int MaxEntries = 21;

    TZibLibrary(int stringId, QString markKey);
    virtual ~TZibLibrary();

    const int StringId;
    const QString MarkKey;
    int EntryCount = 0;
    int SelectedEntry = 0;
    std::array<QString, MaxEntries> EntryFiles;
    std::array<QString, MaxEntries> EntryTitles;
    std::array<QString, MaxEntries> EntryTypes;

    // Lists the containers of the library folders anew (after the built-in entry). Entries beyond
    // MaxEntries are left out, in the order of the sorted file names.
    void ScanLibraries();
    // 0 when no entry has the title (the built-in entry, where there is one).
    int IndexOfTitle(const QString &title) const;
    void SelectEntry(int index);
    QString FileOf(int index) const;
    QString TitleOf(int index) const;
    QString TypeOf(int index) const;

    virtual bool AcceptEntry(const QString &type, const QString &title) const;

    // Parses a marking string "KEY,type,title" for this list; false when the key differs, the
    // second comma is missing or AcceptEntry refuses.
    bool ParseMarking(const QString &marking, QString &type, QString &title) const;

protected:
    void AddBuiltIn(const QString &title, const QString &type);

private:
    void AddEntry(const QString &file, const QString &title, const QString &type);
    int BuiltInCount = 0;
};

// A back in the card-back chooser's strip: its number, its picture and its place in the strip.
struct TBackChoice {
    int Number;
    QImage Picture;
    QPoint Position;
};

class TZibLibDecks : public TZibLibrary
{
public:
    // Backs 1 ... 12 of the built-in deck library come from the drawing state's standard library.
    explicit TZibLibDecks(const TCardDrawing &drawing);

    // The type must be the acceptance code of the title.
    bool AcceptEntry(const QString &type, const QString &title) const override;

    // Back `n` ("DECKEL<n>") of the library file, or its preview ("VORSCHAU") for n <= 0, with the
    // fallbacks to the standard backs (n < 13), the program's own back (n = 13, or any missing n
    // with `fallback`). False when nothing was found; `bitmap` is then empty. Backs get their
    // corners painted in the default green, the preview not.
    bool LoadBackPicture(const QString &file, int n, bool fallback, QImage &bitmap) const;

    // The card-back chooser's strip for the library file: back n = 1, 2, ... while
    // LoadBackPicture (with the fallback for n < 14) succeeds, at left 80 n - 64, top 16.
    QList<TBackChoice> BackStrip(const QString &file) const;

private:
    const TCardDrawing &Drawing;
};

class TZibLibCards : public TZibLibrary
{
public:
    TZibLibCards();
    // "0" French suits, "1" German suits.
    bool AcceptEntry(const QString &type, const QString &title) const override;
    // The type as a number: 0 French, 1 German; 0 outside the list.
    int KindOf(int index) const;
};

class TZibLibSounds : public TZibLibrary
{
public:
    TZibLibSounds();
    // "MPEG2L3", "MPG3" or "WAVE".
    bool AcceptEntry(const QString &type, const QString &title) const override;
};

// The three lists of the process.
struct TZibLibraries {
    explicit TZibLibraries(const TCardDrawing &drawing) : Decks(drawing) {}
    TZibLibDecks Decks;
    TZibLibCards Cards;
    TZibLibSounds Sounds;
    // Scans in the order decks, cards, sounds.
    void ScanLibraries();
};
