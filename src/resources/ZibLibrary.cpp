// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibrary.h"

#include "resources/ZzlContainer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace
{
// An empty list means that no override is set. As a function-local static it is constructed on
// first use, whatever the order in which other static objects are set up.
QStringList &FolderOverride()
{
    static QStringList folders;
    return folders;
}
} // namespace

QStringList DefaultLibraryFolders()
{
    QStringList folders;
    // Cleaning the path first lets two spellings of one folder count as one:
    // "/opt/zz/bin/../share" becomes "/opt/zz/share". A repeated folder keeps its first,
    // higher-ranking place.
    auto add = [&](const QString &folder) {
        const QString clean = QDir::cleanPath(folder);
        if (!folder.isEmpty() && !folders.contains(clean))
            folders.append(clean);
    };
    // applicationDirPath needs the application object, so without one the program's folders are
    // left out.
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        add(program);
        // An installed tree moved elsewhere still finds its own libraries.
        add(program + QStringLiteral("/../share/zibzib/libraries"));
    }
#ifdef ZZ_INSTALLED_LIBRARY_DIR
    add(QStringLiteral(ZZ_INSTALLED_LIBRARY_DIR));
#endif
    // The machine's data folders ($XDG_DATA_DIRS), then the user's own, which
    // the standard locations name first.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (folder != data)
            add(folder + QStringLiteral("/zibzib/libraries"));
    if (!data.isEmpty())
        add(data + QStringLiteral("/zibzib/libraries"));
    return folders;
}

QStringList LibraryFolders()
{
    return FolderOverride().isEmpty() ? DefaultLibraryFolders() : FolderOverride();
}

void SetLibraryFolders(const QStringList &folders)
{
    FolderOverride() = folders;
}

namespace
{
// Refusing separators and the dot names keeps a lookup inside the search folders: "../x.zzl" is
// turned down before a path is built from it.
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
} // namespace

QString LocateLibrary(const QString &name)
{
    if (!IsPlainFileName(name))
        return {};
    for (const QString &folder : LibraryFolders()) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString DeckAcceptanceCode(const QString &title)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray("ZibZib-DECKELDLL:") + title.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(8).toHex().toUpper());
}

TZibLibrary::TZibLibrary(int stringId, QString markKey) : StringId(stringId), MarkKey(std::move(markKey)) {}

TZibLibrary::~TZibLibrary() = default;

// Must run before the first scan: everything in the list at this point counts as built-in and
// survives ScanLibraries. The empty file name marks an entry that has no container.
void TZibLibrary::AddBuiltIn(const QString &title, const QString &type)
{
    AddEntry(QString(), title, type);
    BuiltInCount = EntryCount;
}

void TZibLibrary::AddEntry(const QString &file, const QString &title, const QString &type)
{
    if (EntryCount >= MaxEntries)
        return;
    EntryFiles[EntryCount] = file;
    EntryTitles[EntryCount] = title;
    EntryTypes[EntryCount] = type;
    ++EntryCount;
}

bool TZibLibrary::ParseMarking(const QString &marking, QString &type, QString &title) const
{
    // With the key "CARDSDLL", the marking "CARDSDLL,1,Skat, alt" has its commas at 8 and 10,
    // which gives the type "1" and the title "Skat, alt".
    const qsizetype first = marking.indexOf(QLatin1Char(','));
    if (first < 0 || marking.left(first) != MarkKey)
        return false;
    const qsizetype second = marking.indexOf(QLatin1Char(','), first + 1);
    if (second < 0)
        return false;
    type = marking.mid(first + 1, second - first - 1);
    // Everything after the second comma is the title, commas included.
    title = marking.mid(second + 1);
    // Both outputs are already filled when the entry is refused, so callers must go by the result.
    return AcceptEntry(type, title);
}

void TZibLibrary::ClearScanned()
{
    for (int i = BuiltInCount; i < MaxEntries; ++i) {
        EntryFiles[i].clear();
        EntryTitles[i].clear();
        EntryTypes[i].clear();
    }
    EntryCount = BuiltInCount;
    if (SelectedEntry >= EntryCount)
        SelectedEntry = 0;
    Scanned = 0;
}

void TZibLibrary::ScanLibraries()
{
    ScanTogether({this});
}

int TZibLibrary::ScanTogether(const QList<TZibLibrary *> &lists)
{
    constexpr qint64 kEntriesPerFile = 8;
    for (TZibLibrary *list : lists)
        list->ClearScanned();

    // The names first, sorted: the containers are then opened in list order and only until
    // the lists are full, so a folder of many files costs no more than the lists can show.
    struct Candidate {
        QString File;
        QString Path;
    };
    QList<Candidate> candidates;
    QSet<QString> seen;
    for (const QString &folder : LibraryFolders()) {
        // The suffix is compared here: a name filter would compile a regular expression, and
        // that alone makes the start-up touch another half MiB of library code.
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::Readable);
        for (const QFileInfo &info : files)
            if (info.fileName().endsWith(QLatin1String(".zzl"), Qt::CaseInsensitive) &&
                !seen.contains(info.fileName())) {
                seen.insert(info.fileName());
                candidates.append({info.fileName(), info.filePath()});
            }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        const int folded = a.File.compare(b.File, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.File < b.File;
    });
    // Libraries nobody chose must not hold up the start: a few milliseconds of directory
    // entries for the whole scan, however many files share them.
    TZzlBudget budget(TZzlBudget::DefaultBytes, TZzlBudget::DefaultPixels, TZzlBudget::ScanEntries);
    int opened = 0;
    for (const Candidate &candidate : candidates) {
        QList<TZibLibrary *> open;
        for (TZibLibrary *list : lists)
            if (list->WantsMore())
                open.append(list);
        // Opening a file and reading its end costs about as much as a few entries: a thousand
        // files that each claim just more than is left cost no more than the budget either.
        if (open.isEmpty() || !budget.TakeEntries(kEntriesPerFile))
            break;
        for (TZibLibrary *list : open)
            ++list->Scanned;
        ++opened;
        const auto container = TZzlContainer::Open(candidate.Path, &budget);
        if (!container)
            continue;
        for (TZibLibrary *list : open) {
            const QString marking = container->String(list->StringId);
            QString type;
            QString title;
            if (!marking.isNull() && list->ParseMarking(marking, type, title))
                list->AddEntry(candidate.File, title, type);
        }
    }
    return opened;
}

int TZibLibrary::IndexOfTitle(const QString &title) const
{
    for (int i = 0; i < EntryCount; ++i)
        if (EntryTitles[i] == title)
            return i;
    return 0;
}

// An index outside the list is ignored and the old selection stays.
void TZibLibrary::SelectEntry(int index)
{
    if (index >= 0 && index < EntryCount)
        SelectedEntry = index;
}

QString TZibLibrary::FileOf(int index) const
{
    return index >= 0 && index < EntryCount ? EntryFiles[index] : QString();
}

QString TZibLibrary::TitleOf(int index) const
{
    return index >= 0 && index < EntryCount ? EntryTitles[index] : QString();
}

QString TZibLibrary::TypeOf(int index) const
{
    return index >= 0 && index < EntryCount ? EntryTypes[index] : QString();
}

bool TZibLibrary::AcceptEntry(const QString &, const QString &) const
{
    return true;
}

// The marking is read from string 2. The built-in entry takes index 0, so an unknown title or a
// lost selection leads to it.
TZibLibCards::TZibLibCards() : TZibLibrary(2, QStringLiteral("CARDSDLL"))
{
    AddBuiltIn(QStringLiteral("amerikanisch"), QStringLiteral("0"));
}

bool TZibLibCards::AcceptEntry(const QString &type, const QString &) const
{
    return type == QLatin1String("0") || type == QLatin1String("1");
}

// Outside the list TypeOf gives an empty string, which toInt turns into 0.
int TZibLibCards::KindOf(int index) const
{
    return TypeOf(index).toInt();
}

// There is no built-in entry, so the list is empty until a scan finds something, and index 0 may
// be invalid.
TZibLibSounds::TZibLibSounds() : TZibLibrary(3, QStringLiteral("SOUNDDLL")) {}

bool TZibLibSounds::AcceptEntry(const QString &type, const QString &) const
{
    return type == QLatin1String("MPEG2L3") || type == QLatin1String("MPG3") || type == QLatin1String("WAVE");
}
