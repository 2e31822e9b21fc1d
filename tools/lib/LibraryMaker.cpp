// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryMaker.h"

#include "cards/CardDrawing.h"
#include "cards/CardFaces.h"
#include "cards/CardFrames.h"
#include "cards/DrawnBacks.h"
#include "cards/ZibLibDecks.h"
#include "platform/ZZRegularFile.h"
#include "resources/ZzlContainer.h"
#include "../ToolText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace
{
using Kind = TLibraryRequest::Kind;

const QSize CardSize(CardWidth, CardHeight);
// Room for five cards of 48 x 65 with gaps of 2: 5 * 48 + 4 * 2 = 248. MakePreviewStrip() relies
// on this fit.
const QSize PreviewSize(249, 65);
// Pixel ratio of the pictures stored under a name ending in "@2x".
constexpr qreal LargeRatio = 2.0;

// What each kind of library is marked with.
struct TKindInfo {
    Kind What;
    // Number of the string in the container that holds the marking.
    int StringId;
    // First part of the marking "key,type,title".
    const char *MarkKey;
    // Wording for the reports, not stored in the library.
    const char *Name;
};
// WriteContactSheet() asks for the strings 1 and 2 by number, so a changed StringId has to be
// changed there as well.
const TKindInfo Kinds[] = {{Kind::Decks, 1, "DECKELDLL", "deck library"},
                           {Kind::Cards, 2, "CARDSDLL", "card library"},
                           {Kind::Sounds, 3, "SOUNDDLL", "sound library"}};

// Finds the table row of a kind. The fallback to the first row only gives the function a result on
// every path; the three kinds used here each have a row.
const TKindInfo &InfoOf(Kind kind)
{
    for (const TKindInfo &info : Kinds)
        if (info.What == kind)
            return info;
    return Kinds[0];
}

QString MarkKeyOf(Kind kind)
{
    return QLatin1String(InfoOf(kind).MarkKey);
}

QString KindName(Kind kind)
{
    return QLatin1String(InfoOf(kind).Name);
}

// Says why a file given on the command line cannot be read.
void CheckInput(const QString &path, const ZZRegularFile &file)
{
    // Returns only for Ok; the other statuses listed throw TBadInput with the path in the message.
    switch (file.status) {
    case ZZRegularFile::Ok:
        return;
    case ZZRegularFile::Missing:
        throw TBadInput(QStringLiteral("%1: no such file").arg(path));
    case ZZRegularFile::NotAFile:
        // The second look at the path only picks the wording, as a folder is the likeliest
        // mistake.
        throw TBadInput(QFileInfo(path).isDir() ? QStringLiteral("%1: a folder, not a file").arg(path)
                                                : QStringLiteral("%1: not a regular file").arg(path));
    case ZZRegularFile::Unreadable:
        throw TBadInput(QStringLiteral("%1: cannot be read (%2)").arg(path, file.SystemMessage()));
    }
}

// A library named on the command line: a readable regular file that opens as a container.
std::unique_ptr<TZzlContainer> OpenInputLibrary(const QString &path, TZzlBudget *budget = nullptr)
{
    // Only the status matters here, not the bytes. Checking first lets the user hear "no such
    // file" or "a folder", where a null result of Open() alone could only be reported as "not a
    // library container".
    CheckInput(path, ZZRegularFile::Read(path, 0));
    auto container = TZzlContainer::Open(path, budget);
    if (!container)
        throw TBadInput(QStringLiteral("%1: not a library container (a ZIP file)").arg(path));
    return container;
}

// Turns the value of --svg into a file path. An existing file wins over an installed deck of the
// same name; only if there is no such file are the default deck folders searched.
QString ResolveSvgDeck(const QString &deck)
{
    if (QFileInfo(deck).isFile()) {
        // The renderer reads the whole file: the cap of a resource, four times over for a large deck.
        if (QFileInfo(deck).size() > 4 * TZzlContainer::MaxResourceBytes)
            throw TBadInput(QStringLiteral("%1: larger than %2 bytes").arg(deck).arg(4 * TZzlContainer::MaxResourceBytes));
        return deck;
    }
    const QString installed = FindSvgDeck(DefaultDeckFolders(), deck);
    if (installed.isEmpty())
        throw TBadInput(QStringLiteral("%1: no such SVG deck file, and no installed deck of that name").arg(deck));
    return installed;
}

// A picture file of an input folder: its bytes (checked to decode) and the decoded picture.
struct TInputPicture {
    QFileInfo File;
    // Stored in the library unchanged, so a picture from a folder is not encoded a second time.
    QByteArray Bytes;
    // Used to check the file and to draw the preview strip.
    QImage Image;
};

// The bytes of an input file, within the cap of one resource. Only regular
// files: a device never ends and a FIFO may never answer.
QByteArray ReadInputFile(const QFileInfo &file)
{
    // Reads no more than the cap and reports a longer file through truncated. CheckInput() comes
    // before that test, because the flag says something only about a file that could be read.
    const ZZRegularFile in = ZZRegularFile::Read(file.filePath(), TZzlContainer::MaxResourceBytes);
    CheckInput(file.filePath(), in);
    if (in.truncated)
        throw TBadInput(
            QStringLiteral("%1: larger than %2 bytes").arg(file.filePath()).arg(TZzlContainer::MaxResourceBytes));
    return in.bytes;
}

// Reads and decodes in one go, so that a file which is no usable picture stops the run before its
// bytes reach the writer.
TInputPicture ReadPicture(const QFileInfo &file)
{
    TInputPicture picture{file, ReadInputFile(file), {}};
    picture.Image = DecodePicture(picture.Bytes);
    if (picture.Image.isNull())
        throw TBadInput(QStringLiteral("%1: not a PNG or BMP picture of at most %2 pixels a side")
                            .arg(file.filePath())
                            .arg(TZzlContainer::MaxPictureSide));
    return picture;
}

// The PNG and BMP files of a folder by their base name in small letters.
QHash<QString, QFileInfo> PicturesOf(const QString &folder)
{
    const QDir dir(folder);
    // An empty path has to be refused by itself: QDir takes it for the current directory, which
    // exists.
    if (folder.isEmpty() || !dir.exists())
        throw TBadInput(QStringLiteral("%1: no such folder").arg(folder));
    QHash<QString, QFileInfo> pictures;
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.bmp")}, QDir::Files))
        pictures.insert(file.completeBaseName().toLower(), file);
    return pictures;
}

// Name order with runs of digits compared as numbers, so that "b2" comes before "b10".
bool NaturalLess(const QString &a, const QString &b)
{
    // Two positions, because equal numbers may differ in length: after "b007" and "b7" they stand
    // at 4 and 2.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype si = i;
            const qsizetype sj = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            // For "b2" and "b10" this compares 2 with 10, where a comparison by character would
            // put '1' before '2'.
            const qulonglong x = a.mid(si, i - si).toULongLong();
            const qulonglong y = b.mid(sj, j - sj).toULongLong();
            if (x != y)
                return x < y;
            // Equal numbers decide nothing; go on behind both runs.
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out, so the one with less left comes first: "b" before "b2".
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // Reached by names that differ only in leading zeros, such as "b02" and "b2". The plain
    // comparison gives them a fixed order, so the numbering of the backs does not depend on the
    // order of the hash.
    return a < b;
}

// Stores the file as it is, under a path such as BITMAP/DECKEL1.png. The suffix follows the source
// file, since the bytes may be PNG or BMP.
void AddRawPicture(TZzlWriter &writer, const QString &name, const TInputPicture &picture)
{
    writer.AddEntry(QStringLiteral("BITMAP/%1.%2").arg(name, picture.File.suffix().toLower()), picture.Bytes);
}

// Stores a picture made by the program in both sizes, the large one with "@2x" after its name. A
// failure here is not the fault of the user's input, hence runtime_error and not TBadInput.
void AddRendered(TZzlWriter &writer, const QString &name, const QImage &plain, const QImage &large)
{
    if (!writer.AddPicture(name, plain) || !writer.AddPicture(name + QStringLiteral("@2x"), large))
        throw std::runtime_error(QStringLiteral("%1: picture could not be encoded").arg(name).toStdString());
}

// Draws one element at card size times ratio, and turns a null picture into an error that names
// the deck and the element.
QImage RenderElement(TSvgDeck &deck, const QString &element, qreal ratio)
{
    QImage image = deck.Render(element, CardSize, ratio);
    if (image.isNull())
        throw TBadInput(QStringLiteral("%1: could not render %2").arg(deck.File(), element));
    return image;
}

// Stores the faces under their numbers 1 ... 52, from an SVG deck if one is given, otherwise from
// the folder. ParseMakeArguments() has made sure that there is exactly one source, so first() is
// the only deck. Returns the number of faces without the "@2x" pictures.
int AddCardFaces(const TLibraryRequest &request, TZzlWriter &writer)
{
    if (!request.SvgDecks.isEmpty()) {
        TSvgDeck deck(ResolveSvgDeck(request.SvgDecks.first()), QString());
        for (int id = 1; id <= 52; ++id) {
            const QString element = CardElementName(id);
            if (!deck.HasElement(element))
                throw TBadInput(
                    QStringLiteral("%1: not an SVG card deck with the element %2").arg(deck.File(), element));
            // Drawn afresh for each ratio instead of scaling one picture up, so the large face
            // stays sharp.
            AddRendered(writer, QString::number(id), RenderElement(deck, element, 1.0),
                        RenderElement(deck, element, LargeRatio));
        }
        return 52;
    }
    const QHash<QString, QFileInfo> pictures = PicturesOf(request.Folder);
    for (int id = 1; id <= 52; ++id) {
        const QString name = QString::number(id);
        if (!pictures.contains(name))
            throw TBadInput(QStringLiteral("%1: picture %2.png (or .bmp) is missing; a card library needs 1 ... 52")
                                .arg(request.Folder, name));
        AddRawPicture(writer, name, ReadPicture(pictures.value(name)));
        // The large picture is optional, unlike the plain one.
        const QString large = name + QStringLiteral("@2x");
        if (pictures.contains(large))
            AddRawPicture(writer, large, ReadPicture(pictures.value(large)));
    }
    return 52;
}

// Collects backs from the folder, then the drawn designs, then the SVG decks, and numbers them
// through as DECKEL1, DECKEL2 and so on without a gap. WriteContactSheet() depends on that, as it
// stops at the first missing number. The preview is added last because it may have to be drawn
// from the backs. Returns the number of backs, not counting the preview.
int AddDeckBacks(const TLibraryRequest &request, TZzlWriter &writer)
{
    // Both lists get one picture per back, in the same order, as material for the two preview
    // strips.
    QList<QImage> plainBacks;
    QList<QImage> largeBacks;
    int number = 0;
    // Reads number at the moment of the call, so number has to be raised before name() is used.
    auto name = [&] { return QStringLiteral("DECKEL%1").arg(number); };

    QHash<QString, QFileInfo> pictures;
    if (!request.Folder.isEmpty()) {
        pictures = PicturesOf(request.Folder);
        QStringList names;
        // Large versions and the preview are no backs of their own; "vorschau@2x" drops out
        // through its ending. The keys are already in small letters.
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            if (!it.key().endsWith(QLatin1String("@2x")) && it.key() != QLatin1String("vorschau"))
                names.append(it.key());
        // The hash has no useful order, and the order here decides which back becomes which DECKEL
        // number.
        std::sort(names.begin(), names.end(), NaturalLess);
        for (const QString &base : names) {
            ++number;
            const TInputPicture plain = ReadPicture(pictures.value(base));
            AddRawPicture(writer, name(), plain);
            plainBacks.append(plain.Image);
            const QString large = base + QStringLiteral("@2x");
            if (pictures.contains(large)) {
                const TInputPicture big = ReadPicture(pictures.value(large));
                AddRawPicture(writer, name() + QStringLiteral("@2x"), big);
                largeBacks.append(big.Image);
            } else {
                largeBacks.append(plain.Image);
            }
        }
    }
    // ParseMakeArguments() accepts any number up to 999; the real number of designs is checked
    // here.
    if (request.Drawn < 0 || request.Drawn > DrawnBackCount())
        throw TBadInput(QStringLiteral("--drawn: between 0 and %1 backs of our own drawing").arg(DrawnBackCount()));
    for (int design = 0; design < request.Drawn; ++design) {
        ++number;
        plainBacks.append(DrawnBack(design, 1.0));
        largeBacks.append(DrawnBack(design, LargeRatio));
        AddRendered(writer, name(), plainBacks.last(), largeBacks.last());
    }
    for (const QString &svg : request.SvgDecks) {
        TSvgDeck deck(ResolveSvgDeck(svg), QString());
        if (!deck.HasElement(QStringLiteral("back")))
            throw TBadInput(QStringLiteral("%1: not an SVG card deck with a back").arg(deck.File()));
        ++number;
        plainBacks.append(RenderElement(deck, QStringLiteral("back"), 1.0));
        largeBacks.append(RenderElement(deck, QStringLiteral("back"), LargeRatio));
        AddRendered(writer, name(), plainBacks.last(), largeBacks.last());
    }
    // Also keeps an empty list of backs away from the preview strip below.
    if (number == 0)
        throw TBadInput(QStringLiteral("a deck library needs at least one back (--folder, --svg or --drawn)"));

    // A file given with --preview goes before a "vorschau" picture in the folder, and only without
    // either is a strip drawn. Without --folder the hash is empty, so the second case cannot
    // apply.
    if (!request.Preview.isEmpty()) {
        AddRawPicture(writer, QStringLiteral("VORSCHAU"), ReadPicture(QFileInfo(request.Preview)));
    } else if (pictures.contains(QStringLiteral("vorschau"))) {
        AddRawPicture(writer, QStringLiteral("VORSCHAU"), ReadPicture(pictures.value(QStringLiteral("vorschau"))));
        if (pictures.contains(QStringLiteral("vorschau@2x")))
            AddRawPicture(writer, QStringLiteral("VORSCHAU@2x"),
                          ReadPicture(pictures.value(QStringLiteral("vorschau@2x"))));
    } else {
        AddRendered(writer, QStringLiteral("VORSCHAU"), MakePreviewStrip(plainBacks, 1.0),
                    MakePreviewStrip(largeBacks, LargeRatio));
    }
    return number;
}

// Whether the data opens with an MPEG audio layer III frame, after an ID3v2 tag if there is one.
bool IsMpegLayer3(const QByteArray &data)
{
    // Gives 0 past the end, so that data which is too short fails the test for 0xff instead of
    // being read out of bounds.
    auto byte = [&](qsizetype at) { return at < data.size() ? static_cast<unsigned char>(data[at]) : 0u; };
    qsizetype at = 0;
    // Size bytes of 0, 0, 2, 1 mean 2 * 128 + 1 = 257; with the ten bytes of the tag header the
    // frame is expected at 267.
    if (data.startsWith("ID3")) {
        // The tag size is stored in four bytes of seven bits each; a footer adds ten more bytes.
        at = 10 + ((byte(6) & 0x7f) << 21 | (byte(7) & 0x7f) << 14 | (byte(8) & 0x7f) << 7 | (byte(9) & 0x7f));
        if (byte(5) & 0x10)
            at += 10;
    }
    // Example: the bytes ff fb 90 give version 3 (MPEG-1), layer 1 (which stands for layer III),
    // bitrate index 9 and rate index 0, and pass.
    const unsigned version = (byte(at + 1) >> 3) & 3;
    const unsigned layer = (byte(at + 1) >> 1) & 3;
    const unsigned bitrate = byte(at + 2) >> 4;
    const unsigned rate = (byte(at + 2) >> 2) & 3;
    // The first eleven bits must all be set. Version 1 and rate 3 are reserved and bitrate 15 is
    // invalid, so ruling them out rejects much data that merely happens to begin with ff.
    return byte(at) == 0xff && (byte(at + 1) & 0xe0) == 0xe0 && version != 1 && layer == 1 && bitrate != 15 &&
           rate != 3;
}

// The program looks a compressed sound up by its name with umlauts folded (and without regard to
// case), so "Grün.mp3" must be stored as GRUEN.
QString FoldedSoundName(QString name)
{
    // Both cases are listed because replace() is case-sensitive and runs before toUpper(): "Grün"
    // becomes "GrUEn" and then "GRUEN".
    const std::pair<char16_t, const char *> folds[] = {{u'ä', "AE"}, {u'Ä', "AE"}, {u'ö', "OE"}, {u'Ö', "OE"},
                                                       {u'ü', "UE"}, {u'Ü', "UE"}, {u'ß', "SS"}};
    for (const auto &[letter, folded] : folds)
        name.replace(QChar(letter), QLatin1String(folded));
    return name.toUpper();
}

// Takes all the listed files of the folder or none: a file with another suffix, a repeated name or
// the wrong content ends the run with an error. Returns the number of sounds.
int AddSounds(const TLibraryRequest &request, TZzlWriter &writer)
{
    const QDir dir(request.Folder);
    if (request.Folder.isEmpty() || !dir.exists())
        throw TBadInput(QStringLiteral("%1: no such folder").arg(request.Folder));
    // The two other types, MPEG2L3 and MPG3, both take .mp3 files and the same content check.
    const bool wave = request.Type == QLatin1String("WAVE");
    const QString suffix = wave ? QStringLiteral("wav") : QStringLiteral("mp3");
    QStringList names;
    // Sorted by name, so the entries are written in a defined order.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (file.suffix().compare(suffix, Qt::CaseInsensitive) != 0)
            throw TBadInput(
                QStringLiteral("%1: a %2 library holds only .%3 files").arg(file.filePath(), request.Type, suffix));
        // Wave names keep their spelling; only compressed sounds are folded.
        const QString name = wave ? file.completeBaseName() : FoldedSoundName(file.completeBaseName());
        // The comparison uses the folded name, so "Grün.mp3" and "Gruen.mp3" collide as GRUEN and
        // the second is refused.
        if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
            throw TBadInput(
                QStringLiteral("%1: sound names must be distinct without regard to case").arg(file.filePath()));
        const QByteArray data = ReadInputFile(file);
        // A RIFF file has its four letters at 0, a length at 4 and the form type at 8. For a file
        // that is too short mid() returns fewer bytes, which do not match.
        if (wave && (!data.startsWith("RIFF") || data.mid(8, 4) != "WAVE"))
            throw TBadInput(QStringLiteral("%1: not a RIFF WAVE file").arg(file.filePath()));
        if (!wave && !IsMpegLayer3(data))
            throw TBadInput(QStringLiteral("%1: not MPEG audio layer III data").arg(file.filePath()));
        names.append(name);
        // Gives paths such as MPG3/GRUEN.mp3: the type from the command line is also the folder
        // inside the container.
        writer.AddEntry(QStringLiteral("%1/%2.%3").arg(request.Type, name, suffix), data);
    }
    if (names.isEmpty())
        throw TBadInput(QStringLiteral("%1: no .%2 files").arg(request.Folder, suffix));
    return static_cast<int>(names.size());
}

} // namespace

// Reads the arguments in one pass and then checks them together, so the options may come in any
// order. AddCardFaces(), AddDeckBacks() and AddSounds() build on these checks. For decks it also
// fills in Type, which the user may not give.
TLibraryRequest ParseMakeArguments(Kind kind, const QStringList &arguments)
{
    TLibraryRequest request;
    request.What = kind;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Takes the next argument and moves i past it, so the loop does not see it again. An
        // argument that looks like an option is not taken as a value: "--title --type" complains
        // about --title.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size() || ToolText::LooksLikeOption(arguments[i + 1]))
                throw TBadInput(QStringLiteral("%1 needs a value").arg(argument));
            return arguments[++i];
        };
        if (argument == QLatin1String("--title")) {
            request.Title = value();
        } else if (argument == QLatin1String("--type")) {
            request.Type = value();
        } else if (argument == QLatin1String("--svg")) {
            // May be repeated and collects the decks; the other options with a value keep the last
            // one given.
            request.SvgDecks.append(value());
        } else if (argument == QLatin1String("--folder")) {
            request.Folder = value();
        } else if (argument == QLatin1String("--preview")) {
            request.Preview = value();
        } else if (argument == QLatin1String("--drawn")) {
            int64_t drawn = 0;
            if (!ToolText::PlainNumber(value(), 0, 999, drawn))
                throw TBadInput(QStringLiteral("--drawn needs a number"));
            request.Drawn = int(drawn);
        } else if (argument.startsWith(QLatin1String("--"))) {
            throw TBadInput(QStringLiteral("unknown option %1").arg(argument));
        } else if (request.Output.isEmpty()) {
            request.Output = argument;
        } else {
            throw TBadInput(QStringLiteral("only one output file, not also %1").arg(argument));
        }
    }

    if (request.Output.isEmpty() || !request.Output.endsWith(QLatin1String(".zzl"), Qt::CaseInsensitive))
        throw TBadInput(QStringLiteral("the output file must end in .zzl (the program looks only at those)"));
    if (request.Title.isEmpty())
        throw TBadInput(QStringLiteral("--title is missing"));
    // The title becomes part of the one-line marking string, where a line break or a tab has no
    // place.
    for (const QChar c : request.Title)
        if (c.category() == QChar::Other_Control)
            throw TBadInput(QStringLiteral("the title must be one line without control characters"));

    switch (kind) {
    case Kind::Cards:
        if (request.Type != QLatin1String("0") && request.Type != QLatin1String("1"))
            throw TBadInput(QStringLiteral("--type must be 0 (French suits) or 1 (German suits)"));
        // Counts the sources: no source gives 0, two --svg or --svg with --folder give 2, and only
        // 1 passes.
        if (request.SvgDecks.size() + (request.Folder.isEmpty() ? 0 : 1) != 1)
            throw TBadInput(QStringLiteral("a card library comes from one source: --svg DECK or --folder DIR"));
        break;
    case Kind::Decks:
        if (!request.Type.isEmpty())
            throw TBadInput(QStringLiteral("a deck library's type is its acceptance code, derived from the title; "
                                           "leave out --type"));
        // Derived from the title, so it has to come after the title checks and before the length
        // check below, which counts the type.
        request.Type = DeckAcceptanceCode(request.Title);
        break;
    case Kind::Sounds:
        if (request.Type != QLatin1String("WAVE") && request.Type != QLatin1String("MPEG2L3") &&
            request.Type != QLatin1String("MPG3"))
            throw TBadInput(QStringLiteral("--type must be WAVE, MPEG2L3 or MPG3"));
        if (request.Folder.isEmpty())
            throw TBadInput(QStringLiteral("a sound library comes from --folder DIR"));
        break;
    }
    if (kind != Kind::Decks && !request.Preview.isEmpty())
        throw TBadInput(QStringLiteral("--preview belongs to deck libraries"));
    if (kind != Kind::Decks && request.Drawn != 0)
        throw TBadInput(QStringLiteral("--drawn belongs to deck libraries"));

    // The 2 stands for the commas between the three parts: "CARDSDLL,0,Rosen" has 8 + 1 + 5 + 2 =
    // 16 characters. MakeLibrary() must build the marking in this same form.
    const int length = static_cast<int>(MarkKeyOf(kind).size() + request.Type.size() + request.Title.size() + 2);
    if (length > TZzlContainer::MaxStringLength)
        throw TBadInput(QStringLiteral("the title is too long: the marking string may have at most %1 characters, "
                                       "this one has %2")
                            .arg(TZzlContainer::MaxStringLength)
                            .arg(length));
    return request;
}

// Gathers the marking and the contents in the writer and names the output file only at Commit().
// An exception from bad input therefore leaves before the output path is used. Returns the
// one-line report for the user.
QString MakeLibrary(const TLibraryRequest &request)
{
    TZzlWriter writer;
    writer.AddString(InfoOf(request.What).StringId,
                     QStringLiteral("%1,%2,%3").arg(MarkKeyOf(request.What), request.Type, request.Title));
    int count = 0;
    QString what;
    switch (request.What) {
    case Kind::Cards:
        count = AddCardFaces(request, writer);
        what = QStringLiteral("faces");
        break;
    case Kind::Decks:
        count = AddDeckBacks(request, writer);
        what = QStringLiteral("backs and a preview");
        break;
    case Kind::Sounds:
        count = AddSounds(request, writer);
        what = QStringLiteral("sounds");
        break;
    }
    QString error;
    // A failed write is no mistake in the arguments, so it is reported as runtime_error.
    if (!writer.Commit(request.Output, &error))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(request.Output, error).toStdString());
    return QStringLiteral("%1: %2 \"%3\" of type %4, %5 %6")
        .arg(request.Output, KindName(request.What), request.Title, request.Type)
        .arg(count)
        .arg(what);
}

// Builds a text report of the markings and entries of a library. It asks the program's own library
// classes whether a marking is acceptable, so the answer follows their rules and not a second copy
// of them.
QString ListLibrary(const QString &file)
{
    // What the listing unpacks and decodes, over all entries.
    TZzlBudget budget;
    // Opening the container and decoding the pictures below draw on the same budget.
    const auto container = OpenInputLibrary(file, &budget);
    TCardDrawing drawing;
    const TZibLibDecks decks(drawing);
    const TZibLibCards cards;
    const TZibLibSounds sounds;
    // Runs parallel to kinds below; both must keep the same order.
    const TZibLibrary *lists[] = {&decks, &cards, &sounds};
    const Kind kinds[] = {Kind::Decks, Kind::Cards, Kind::Sounds};

    QString report;
    QTextStream out(&report);
    out << ToolText::Escaped(file) << "\n";
    bool marked = false;
    // All three kinds are tried, as a file may carry more than one marking.
    for (int k = 0; k < 3; ++k) {
        const QString marking = container->String(lists[k]->StringId);
        // A null string means that there is none of this number; an empty one would still be
        // listed.
        if (marking.isNull())
            continue;
        marked = true;
        QString type;
        QString title;
        out << "  string " << lists[k]->StringId << ": \"" << ToolText::Escaped(marking) << "\"\n";
        if (lists[k]->ParseMarking(marking, type, title))
            out << "    " << KindName(kinds[k]) << " \"" << ToolText::Escaped(title) << "\", type " << ToolText::Escaped(type) << "\n";
        else
            out << "    ignored: not \"" << lists[k]->MarkKey << ",type,title\" with a type this kind accepts\n";
    }
    if (!marked)
        out << "  no marking string: the program ignores this file\n";
    out << "  resources:\n";
    for (const TZzlContainer::TEntry &entry : container->Contents()) {
        out << "    " << ToolText::Escaped(entry.Path) << "  " << entry.Size << " bytes";
        if (entry.Name.isEmpty()) {
            out << "  (hidden by an earlier entry of that name, or not a resource)";
        } else if (entry.Type == QLatin1String("BITMAP")) {
            // Decoded in full to show the real dimensions and to find pictures that do not decode.
            const QImage picture = DecodePicture(container->Resource(entry.Type, entry.Name), &budget);
            if (picture.isNull())
                out << "  (does not decode within the caps)";
            else
                out << "  " << picture.width() << " x " << picture.height();
        }
        out << "\n";
    }
    return report;
}

// Draws up to five backs side by side, centred on a transparent strip. Used once per ratio, with
// the plain or the large backs.
QImage MakePreviewStrip(const QList<QImage> &backs, qreal ratio)
{
    QImage strip(DeviceSize(PreviewSize, ratio), QImage::Format_ARGB32_Premultiplied);
    // Lets the drawing below use the same coordinates for both ratios: at 2.0 the strip has 498 x
    // 130 pixels but is still addressed as 249 x 65.
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cards of the strip's height keep the card's proportions: 48 x 65.
    const int height = PreviewSize.height();
    const int width = height * CardWidth / CardHeight;
    const int count = static_cast<int>(std::min<qsizetype>(backs.size(), 5));
    const int gap = 2;
    // Three backs take 3 * 48 + 2 * 2 = 148, so the first starts at (249 - 148) / 2 = 50; five
    // take 248 and start at 0.
    const int total = count * width + (count - 1) * gap;
    int left = (PreviewSize.width() - total) / 2;
    for (int i = 0; i < count; ++i, left += width + gap)
        painter.drawImage(QRectF(left, 0, width, height), backs[i]);
    return strip;
}

// Works in three steps: collect the pictures in rows, measure the rows to size the sheet, then
// paint them. An empty library name stands for the standard library. A picture that is missing
// stays in its row as a null image and is painted as a red cross, so gaps are visible.
void WriteContactSheet(const QString &library, qreal ratio, const QString &output)
{
    TCardDrawing drawing;
    drawing.SetPixelRatio(ratio);
    QString title;
    QList<QList<QImage>> rows;
    // Calls picture(id) for first ... last and breaks the row after 13, so 52 faces make four
    // rows. The last row may be shorter; if last is below first, nothing is added.
    auto addRun = [&](auto picture, int first, int last) {
        QList<QImage> row;
        for (int id = first; id <= last; ++id) {
            row.append(picture(id));
            if (row.size() == 13) {
                rows.append(row);
                row.clear();
            }
        }
        if (!row.isEmpty())
            rows.append(row);
    };

    if (library.isEmpty()) {
        title = QStringLiteral("standard library: %1").arg(drawing.StandardFaces().FaceDeckFile());
        const TCardLibraryHandle standard = drawing.LoadCardLibrary(true);
        if (!standard.IsValid())
            throw TBadInput(QStringLiteral("no installed SVG card deck for the standard library"));
        addRun([&](int id) { return standard.Bitmap(id, ratio); }, 1, 52);
        // Number 66 is taken from the drawing itself, not from the card library.
        addRun([&](int id) { return id == 66 ? drawing.OwnBack() : standard.Bitmap(id, ratio); }, FirstBackId, 66);
    } else {
        TZzlBudget budget;
        const auto container = OpenInputLibrary(library, &budget);
        title = QFileInfo(library).fileName();
        // The markings decide what is shown: string 2 brings the faces, string 1 the backs, and a
        // library with both shows both. With neither, the sheet has only its title line.
        if (!container->String(2).isNull()) {
            title += QStringLiteral(": ") + ToolText::Escaped(container->String(2));
            addRun([&](int id) { return container->Picture(QString::number(id), ratio, CardSize); }, 1, 52);
        }
        if (!container->String(1).isNull()) {
            title += QStringLiteral(": ") + ToolText::Escaped(container->String(1));
            int backs = 0;
            // Counts up to the first missing number. The limit of 999 ends the loop whatever the
            // file contains.
            while (backs < 999 &&
                   container->HasResource(QStringLiteral("BITMAP"), QStringLiteral("DECKEL%1").arg(backs + 1)))
                ++backs;
            addRun([&](int n) { return container->Picture(QStringLiteral("DECKEL%1").arg(n), ratio, CardSize); }, 1,
                   backs);
            // Asked for without a card size, because the preview has its own shape; it gets a row
            // to itself.
            rows.append({container->Picture(QStringLiteral("VORSCHAU"), ratio)});
        }
    }

    // Laid out in device pixels, so the sheet shows exactly what the screen would.
    const int gap = qRound(6 * ratio);
    const int header = qRound(20 * ratio);
    // This pass must use the same gaps and the same size for null pictures as the painting below,
    // or rows would be cut off at the edge of the sheet.
    int width = 0;
    int height = header;
    for (const QList<QImage> &row : rows) {
        int rowWidth = gap;
        int rowHeight = 0;
        for (const QImage &picture : row) {
            const QSize size = picture.isNull() ? DeviceSize(CardSize, ratio) : picture.size();
            rowWidth += size.width() + gap;
            rowHeight = std::max(rowHeight, size.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + gap;
    }
    // At least 400 wide before scaling, so the title has room above a few narrow pictures.
    QImage sheet(std::max(width, qRound(400 * ratio)), height, QImage::Format_RGB32);
    sheet.fill(TCardDrawing::DefaultGreen);
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(qRound(12 * ratio));
    painter.setFont(font);
    painter.drawText(QRect(gap, 0, sheet.width(), header), Qt::AlignVCenter, title);
    int top = header;
    for (const QList<QImage> &row : rows) {
        int left = gap;
        int rowHeight = 0;
        // A copy, because the corners and the pixel ratio are changed below while rows stays as it
        // is.
        for (QImage picture : row) {
            if (picture.isNull()) {
                const QSize size = DeviceSize(CardSize, ratio);
                painter.setPen(QPen(Qt::red, 2 * ratio));
                painter.drawLine(left, top, left + size.width(), top + size.height());
                painter.drawLine(left + size.width(), top, left, top + size.height());
                left += size.width() + gap;
                rowHeight = std::max(rowHeight, size.height());
                continue;
            }
            // Only pictures of exactly card size get their corners painted in the green of the
            // sheet; a preview strip is left alone.
            if (picture.size() == DeviceSize(CardSize, ratio))
                TCardDrawing::PaintCorners(picture, TCardDrawing::DefaultGreen);
            // With a ratio of 2 the painter would draw the picture at half its pixel size, while
            // left and top count device pixels. At 1 each picture pixel lands on one pixel of the
            // sheet.
            picture.setDevicePixelRatio(1);
            painter.drawImage(left, top, picture);
            left += picture.width() + gap;
            rowHeight = std::max(rowHeight, picture.height());
        }
        top += rowHeight + gap;
    }
    // Finishes the painting before the image is saved.
    painter.end();
    // The format is given outright, so the sheet is a PNG whatever suffix the output name has.
    if (!sheet.save(output, "PNG"))
        throw std::runtime_error(QStringLiteral("%1: cannot be written").arg(output).toStdString());
}
