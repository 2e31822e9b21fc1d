// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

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
    // A scan opens at most this many files, whether they turn out to be libraries or not.
    static constexpr int MaxScannedFiles = 1000;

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
    // MaxEntries are left out, in the order of the sorted file names; files past the list's
    // limit are not opened.
    void ScanLibraries();
    // The same for several lists at once: each file is opened once and offered to every list
    // that is not full, and all of them share one budget (TZzlBudget::ScanEntries directory
    // entries over all files). Returns how many files were opened.
    static int ScanTogether(const QList<TZibLibrary *> &lists);
    // How many files the last scan looked at for this list.
    int ScannedFiles() const { return Scanned; }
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
    void ClearScanned();
    bool WantsMore() const { return EntryCount < MaxEntries && Scanned < MaxScannedFiles; }
    int BuiltInCount = 0;
    int Scanned = 0;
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
