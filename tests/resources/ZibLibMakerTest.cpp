// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZibLibTestSupport.h"

#include "cards/CardFrames.h"
#include "cards/ZibLibDecks.h"

#include <QBuffer>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace
{
// What a run of the tool left behind. Status is its exit code, or -1 when it crashed or did not
// finish in time.
struct TRun {
    int Status;
    QString Out;
    QString Err;
};

TRun RunMaker(const QStringList &arguments)
{
    QProcess maker;
    maker.start(QStringLiteral(ZZ_LIB_TOOL), arguments);
    // Waits up to two minutes. A program that could not be started ends up here too, and one still
    // running is killed when maker goes out of scope.
    if (!maker.waitForFinished(120000))
        return {-1, {}, QStringLiteral("did not finish")};
    // An exit code means something after a normal exit alone. A crash gives -1, which none of the
    // tests accept, so it cannot pass for a refusal with status 2.
    return {maker.exitStatus() == QProcess::NormalExit ? maker.exitCode() : -1,
            QString::fromUtf8(maker.readAllStandardOutput()), QString::fromUtf8(maker.readAllStandardError())};
}

// Fixture that runs the library tool as a separate process. The tests put source pictures and
// sounds into Input, let the tool write its container into Folder, and read the result back with
// the program's own classes: TZzlContainer for single resources, Lists for what a scan finds,
// Drawing for the faces.
class ZibLibMaker : public ::testing::Test
{
protected:
    ZibLibMaker() : Drawing(TCardFacesOptions{{}, {}}), Lists(Drawing) {}

    // A folder of pictures named `names`, each in ColourOf(its position + 1).
    QString PictureFolder(const QString &folder, const QStringList &names, QSize size = {71, 96})
    {
        const QString path = Input.filePath(folder);
        QDir().mkpath(path);
        // The colour records the position in `names`, so a test can tell from a finished library
        // which source file a picture came from: names[19] is painted in ColourOf(20).
        for (int i = 0; i < names.size(); ++i)
            SolidPicture(size, ColourOf(i + 1)).save(path + QLatin1Char('/') + names[i]);
        return path;
    }
    // Writes `bytes` to the input file at `relative`, making its folder; returns the full path.
    QString WriteInput(const QString &relative, const QByteArray &bytes)
    {
        const QString path = Input.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
        return path;
    }
    // The names 1.png to 52.png in order, so that in a folder made from them picture `id` has
    // ColourOf(id).
    QStringList FaceNames() const
    {
        QStringList names;
        for (int id = 1; id <= 52; ++id)
            names.append(QStringLiteral("%1.png").arg(id));
        return names;
    }

    QTemporaryDir Input;
    TLibraryFolder Folder;
    TCardDrawing Drawing;
    TZibLibraries Lists;
};

TEST_F(ZibLibMaker, RefusesBadInputWithStatus2)
{
    const QString faces = PictureFolder(QStringLiteral("faces"), FaceNames());
    const QString few = PictureFolder(QStringLiteral("few"), {QStringLiteral("1.png"), QStringLiteral("2.png")});
    const QString broken = Input.filePath(QStringLiteral("broken"));
    QDir().mkpath(broken);
    QFile(faces + QStringLiteral("/7.png")).copy(broken + QStringLiteral("/x.png"));
    // The name is right for a WAVE library, but the content lacks the RIFF header.
    const QString sounds = QFileInfo(WriteInput(QStringLiteral("sounds/Ziehen2.wav"), "not a riff file")).path();
    // Starts with the letters of an ID3 tag, so a look at the first three bytes is not enough to
    // turn it down.
    const QString textMp3 =
        QFileInfo(WriteInput(QStringLiteral("mp3/ZIEHEN2.mp3"), "ID3 but only text, no MPEG audio frame")).path();
    const QString notZip = WriteInput(QStringLiteral("kein.zzl"), "text");
    // The refused calls that name an output share this one, so a single check after the loop
    // covers them.
    const QString out = Folder.Path(QStringLiteral("out.zzl"));

    // The title of 69 characters is one too long: "CARDSDLL", the type and two commas take 11 of
    // the 79 characters, which leaves 68.
    const std::vector<QStringList> bad = {
        {},
        {"fold"},
        {"cards", "--type", "1", "--folder", faces, out},
        {"cards", "--title", "X", "--type", "2", "--folder", faces, out},
        {"cards", "--title", "X", "--type", "1", out},
        {"cards", "--title", "X", "--type", "1", "--folder", faces, "--svg", "standard", out},
        {"cards", "--title", "X", "--type", "1", "--folder", faces, Folder.Path("out.zip")},
        {"cards", "--title", QString(69, QLatin1Char('t')), "--type", "1", "--folder", faces, out},
        {"cards", "--title", "Zwei\nZeilen", "--type", "1", "--folder", faces, out},
        {"cards", "--title", "X", "--type", "1", "--folder", few, out},
        {"cards", "--title", "X", "--type", "1", "--folder", Input.filePath("missing"), out},
        {"cards", "--title", "X", "--type", "1", "--svg", Input.filePath("missing.svgz"), out},
        {"cards", "--title", "X", "--type", "1", "--folder", faces, "--unknown", out},
        {"decks", "--title", "X", "--type", "0123456789ABCDEF", "--drawn", "2", out},
        {"decks", "--title", "X", out},
        {"decks", "--title", "X", "--drawn", "99", out},
        {"decks", "--title", "X", "--drawn", "2", "--preview", Input.filePath("missing.png"), out},
        {"sounds", "--title", "X", "--type", "WAVE", "--folder", sounds, out},
        {"sounds", "--title", "X", "--type", "OGG", "--folder", sounds, out},
        {"sounds", "--title", "X", "--type", "MPEG2L3", "--folder", textMp3, out},
        {"--list", notZip},
        {"--list"},
    };
    // A refusal needs both status 2 and a message on the error output; either alone fails.
    for (const QStringList &arguments : bad) {
        const TRun run = RunMaker(arguments);
        EXPECT_EQ(run.Status, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.Err.trimmed().isEmpty()) << arguments.join(' ').toStdString();
    }
    // A refused run must not leave a container behind, not even an unfinished one that a later
    // scan would find.
    EXPECT_FALSE(QFile::exists(out));
    // The title that just fits: 79 characters with "CARDSDLL", the type and two commas.
    const TRun fits =
        RunMaker({"cards", "--title", QString(68, QLatin1Char('t')), "--type", "1", "--folder", faces, out});
    // Same folder and same type as the refused title of 69 characters, so there the length alone
    // made the difference.
    EXPECT_EQ(fits.Status, 0) << fits.Err.toStdString();
}

TEST_F(ZibLibMaker, CardLibraryFromAFolderIsListedAndDrawn)
{
    const QString faces = PictureFolder(QStringLiteral("faces"), FaceNames());
    const QString out = Folder.Path(QStringLiteral("eigene.zzl"));
    const TRun made = RunMaker({"cards", "--title", "Meine Karten", "--type", "1", "--folder", faces, out});
    ASSERT_EQ(made.Status, 0) << made.Err.toStdString();

    Lists.ScanLibraries();
    const int index = Lists.Cards.IndexOfTitle(QStringLiteral("Meine Karten"));
    // The only library in the folder comes right after entry 0, which exists without a file.
    ASSERT_EQ(index, 1);
    EXPECT_EQ(Lists.Cards.KindOf(index), 1);
    Drawing.SetCardLibrary(Lists.Cards.FileOf(index));
    // Karo Sieben is picture 20, the 20th file.
    EXPECT_EQ(CentreOf(Drawing.LoadFace(1, 1)), ColourOf(20));

    // The listing must give the marking in words and the size of the pictures, so the tool has to
    // decode them and not just print names.
    const TRun listed = RunMaker({"--list", out});
    EXPECT_EQ(listed.Status, 0);
    EXPECT_TRUE(listed.Out.contains(QStringLiteral("card library \"Meine Karten\", type 1")));
    EXPECT_TRUE(listed.Out.contains(QStringLiteral("BITMAP/52.png")));
    EXPECT_TRUE(listed.Out.contains(QStringLiteral("71 x 96")));
}

// --list reads each resource under the name the program looks it up by.
TEST_F(ZibLibMaker, ListDecodesPicturesAsTheProgramFindsThem)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    SolidPicture(QSize(71, 96), Qt::red).save(&buffer, "PNG");
    TZzlWriter writer;
    writer.AddString(2, QStringLiteral("CARDSDLL,0,Liste"));
    // An entry for the folder itself, as many ZIP tools write it; it has no resource name and no
    // content.
    writer.AddEntry(QStringLiteral("BITMAP/"), {});
    // Without an extension the entry is still found as picture 7.
    writer.AddEntry(QStringLiteral("BITMAP/7"), png);
    // The folder name in small letters must not matter. This entry and the BMP below both answer
    // to the name 8.
    writer.AddEntry(QStringLiteral("bitmap/8.png"), png);
    // The PNG wins over this one, so the tool must call it hidden rather than complain that it
    // does not decode.
    writer.AddEntry(QStringLiteral("BITMAP/8.bmp"), "no picture");
    const QString file = Folder.Path(QStringLiteral("liste.zzl"));
    Folder.Write(QStringLiteral("liste.zzl"), writer);
    const auto container = TZzlContainer::Open(file);
    ASSERT_TRUE(container);
    ASSERT_EQ(container->Picture(QStringLiteral("7"), 1.0).size(), QSize(71, 96));

    const TRun listed = RunMaker({"--list", file});
    ASSERT_EQ(listed.Status, 0) << listed.Err.toStdString();
    const QStringList lines = listed.Out.split(QLatin1Char('\n'));
    // Finds the line of one entry. The space added after the name keeps "BITMAP/" from also
    // matching "BITMAP/7". An entry that is not listed gives an empty string.
    auto lineOf = [&](const char *entry) {
        for (const QString &line : lines)
            if (line.trimmed().startsWith(QLatin1String(entry) + QLatin1Char(' ')))
                return line;
        return QString();
    };
    EXPECT_TRUE(lineOf("BITMAP/7").endsWith(QLatin1String("71 x 96"))) << lineOf("BITMAP/7").toStdString();
    EXPECT_TRUE(lineOf("bitmap/8.png").endsWith(QLatin1String("71 x 96"))) << lineOf("bitmap/8.png").toStdString();
    EXPECT_TRUE(lineOf("BITMAP/8.bmp").contains(QLatin1String("hidden"))) << lineOf("BITMAP/8.bmp").toStdString();
    // A folder is not a picture, so the listing must not say anything about decoding it.
    EXPECT_FALSE(lineOf("BITMAP/").contains(QLatin1String("decode"))) << lineOf("BITMAP/").toStdString();
}

TEST_F(ZibLibMaker, DeckLibraryNumbersFolderBacksThenDrawnOnes)
{
    // Given out of order on purpose. The colours follow this list, so b10 gets colour 1, b2 colour
    // 2 and b1 colour 3, and sorting by plain text would put b10 ahead of b2.
    const QString backs = PictureFolder(QStringLiteral("backs"), {"b10.png", "b2.png", "b1.png"});
    const QString out = Folder.Path(QStringLiteral("deckel.zzl"));
    const TRun made = RunMaker({"decks", "--title", "Meine Deckel", "--folder", backs, "--drawn", "2", out});
    ASSERT_EQ(made.Status, 0) << made.Err.toStdString();

    Lists.ScanLibraries();
    ASSERT_EQ(Lists.Decks.IndexOfTitle(QStringLiteral("Meine Deckel")), 1);
    // No type was passed to the tool, so it must have worked out the code from the title itself.
    EXPECT_EQ(Lists.Decks.TypeOf(1), DeckAcceptanceCode(QStringLiteral("Meine Deckel")));
    const QString file = Lists.Decks.FileOf(1);
    QImage back;
    // Numeric name order: b1, b2, b10 (written third, second, first).
    const int expected[] = {3, 2, 1};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(Lists.Decks.LoadBackPicture(file, n, false, back));
        EXPECT_EQ(CentreOf(back), ColourOf(expected[n - 1])) << n;
    }
    // The three backs of the folder take the numbers 1 to 3 and the two drawn ones 4 and 5, so 5
    // is the last and 6 must fail.
    ASSERT_TRUE(Lists.Decks.LoadBackPicture(file, 5, false, back));
    EXPECT_EQ(back.size(), QSize(71, 96));
    EXPECT_FALSE(Lists.Decks.LoadBackPicture(file, 6, false, back));
    // Number 0 is the preview of the whole library. None was given on the command line, so the
    // tool has to make one, 249 x 65 pixels in size.
    ASSERT_TRUE(Lists.Decks.LoadBackPicture(file, 0, false, back));
    EXPECT_EQ(back.size(), QSize(249, 65));
}

// Such a frame is 144 * 128000 / 44100 = 417 bytes long, rounded down: the 4 bytes of its header
// and 413 zeros. In the tagged sound the tool must step over 15 bytes, the 10 of the tag's header
// and its 5 of content, before it meets the frame.
TEST_F(ZibLibMaker, SoundLibraryKeepsTheSoundsByName)
{
    // One MPEG-1 layer III frame header (128 kbit/s, 44.1 kHz), then silence.
    const QByteArray frame = QByteArray("\xff\xfb\x90\x00", 4) + QByteArray(413, '\0');
    // An ID3v2 tag of 5 bytes in front of the first frame.
    const QByteArray tagged = QByteArray("ID3\x04\0\0\0\0\0\x05", 10) + QByteArray(5, 'T') + frame;
    // A compressed sound is looked up by its name in capitals with umlauts folded.
    struct SoundCase {
        // Serves as the --type argument, as the folder of the sound and as the name of the
        // library.
        const char *Type;
        // The name in the source folder, in UTF-8 because of the umlaut.
        const char *File;
        // The name the finished container is asked for, which may differ from the file name in
        // case and umlauts.
        const char *Name;
        QByteArray Data;
    };
    // The RIFF size 0x24 is 36, the 44 bytes of the sound less the first eight. The second case
    // asks for Ziehen2 though the file is called ZIEHEN2, and the third finds Grün under GRUEN.
    const SoundCase cases[] = {
        {"WAVE", "Ziehen2.wav", "Ziehen2", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(28, '\1')},
        {"MPEG2L3", "ZIEHEN2.mp3", "Ziehen2", tagged},
        {"MPG3", "Grün.mp3", "GRUEN", frame},
    };
    for (const SoundCase &c : cases) {
        SCOPED_TRACE(c.Type);
        const QString type = QString::fromLatin1(c.Type);
        const QString sounds =
            QFileInfo(WriteInput(type + QLatin1Char('/') + QString::fromUtf8(c.File), c.Data)).path();
        const QString out = Folder.Path(type + QStringLiteral(".zzl"));
        const TRun made = RunMaker({"sounds", "--title", "Klänge " + type, "--type", type, "--folder", sounds, out});
        ASSERT_EQ(made.Status, 0) << made.Err.toStdString();
        const auto container = TZzlContainer::Open(out);
        ASSERT_TRUE(container);
        // The sound must come back byte for byte, including the ID3 tag in front of the frame.
        EXPECT_EQ(container->Resource(type, QString::fromUtf8(c.Name)), c.Data);
    }
    Lists.ScanLibraries();
    ASSERT_EQ(Lists.Sounds.EntryCount, 3);
    // Looked up by title, so the test does not depend on the order in which the scan lists the
    // three files.
    const int wave = Lists.Sounds.IndexOfTitle(QStringLiteral("Klänge WAVE"));
    EXPECT_EQ(Lists.Sounds.TitleOf(wave), QStringLiteral("Klänge WAVE"));
    EXPECT_EQ(Lists.Sounds.TypeOf(wave), QStringLiteral("WAVE"));
}

TEST_F(ZibLibMaker, CardLibraryFromAnInstalledSvgDeckIsSharpAtBothRatios)
{
    // Depends on what is installed on the machine, so a missing deck skips the test instead of
    // failing it.
    if (FindSvgDeck(DefaultDeckFolders(), QStringLiteral("standard")).isEmpty())
        GTEST_SKIP() << "no installed SVG deck \"standard\"";
    const QString out = Folder.Path(QStringLiteral("svg.zzl"));
    const TRun made = RunMaker({"cards", "--title", "Aus SVG", "--type", "0", "--svg", "standard", out});
    ASSERT_EQ(made.Status, 0) << made.Err.toStdString();
    const auto container = TZzlContainer::Open(out);
    ASSERT_TRUE(container);
    for (int id = 1; id <= 52; ++id) {
        // Each card is stored twice, under its plain number for the ratio 1 and with "@2x" added
        // for the ratio 2.
        ASSERT_TRUE(container->HasResource(QStringLiteral("BITMAP"), QString::number(id))) << id;
        ASSERT_TRUE(container->HasResource(QStringLiteral("BITMAP"), QStringLiteral("%1@2x").arg(id))) << id;
    }
    // The large variant is rendered, not scaled up: it has detail the small one cannot hold.
    const QImage small = container->Picture(QStringLiteral("13"), 1.0);
    const QImage large = container->Picture(QStringLiteral("13"), 2.0);
    EXPECT_EQ(small.size(), QSize(71, 96));
    // Twice 71 x 96 in each direction.
    EXPECT_EQ(large.size(), QSize(142, 192));
    QImage upscaled = small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Images of different formats are unequal whatever they show. Converting first makes the
    // comparison below speak about the pixels.
    upscaled = upscaled.convertToFormat(large.format());
    upscaled.setDevicePixelRatio(2);
    EXPECT_NE(upscaled, large);
}

// The libraries the build ships next to the program.
TEST(ShippedLibraries, AreMarkedAndComplete)
{
    const QString dir = QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR);
    // The folders are a setting shared by the whole test process, not a property of `lists`.
    SetLibraryFolders({dir});
    TCardDrawing drawing(TCardFacesOptions{{}, {}});
    TZibLibraries lists(drawing);
    lists.ScanLibraries();
    // Reset before the first check that can leave the test: a failed ASSERT or a skip would
    // otherwise carry the shipped folder over into later tests.
    SetLibraryFolders({});

    const int german = lists.Cards.IndexOfTitle(QStringLiteral("Deutsches Blatt"));
    const int french = lists.Cards.IndexOfTitle(QStringLiteral("Französisches Blatt"));
    const int decks = lists.Decks.IndexOfTitle(QStringLiteral("Zib Zib Deckblätter"));
    // The file's absence means the build had no SVG decks to work from. If it exists, its title
    // must have been found.
    if (!QFile::exists(dir + QStringLiteral("/zibzib-deutsch.zzl")))
        GTEST_SKIP() << "no SVG decks were installed when the build made the libraries";
    ASSERT_GT(german, 0);
    EXPECT_EQ(lists.Cards.KindOf(german), 1);
    // The French library is optional: its title is required just when its file is there.
    if (QFile::exists(dir + QStringLiteral("/zibzib-franzoesisch.zzl"))) {
        ASSERT_GT(french, 0);
        EXPECT_EQ(lists.Cards.KindOf(french), 0);
    }
    ASSERT_GT(decks, 0);
    for (const int card : {german, french}) {
        // An index of 0 or less means that the library was not found, which can happen here for
        // the French one.
        if (card <= 0)
            continue;
        const auto container = TZzlContainer::Open(dir + QLatin1Char('/') + lists.Cards.FileOf(card));
        ASSERT_TRUE(container);
        for (int id = 1; id <= 52; ++id) {
            // Both ratios of each card are fetched at the same card size, so the two pictures
            // differ in sharpness alone, and the large one must show detail of its own.
            const QImage large = container->Picture(QString::number(id), 2.0, {CardWidth, CardHeight});
            EXPECT_EQ(large.size(), QSize(142, 192));
            EXPECT_GE(DetailPixels(large, container->Picture(QString::number(id), 1.0, {CardWidth, CardHeight})),
                      SharpDetailPixels)
                << id;
        }
    }
    // The lists keep bare file names, so the folder is put in front to open a container directly.
    const auto deckLibrary = TZzlContainer::Open(dir + QLatin1Char('/') + lists.Decks.FileOf(decks));
    ASSERT_TRUE(deckLibrary);
    // The backs are numbered from 1 without a gap; the loop ends at the first missing number.
    for (int n = 1; deckLibrary->HasResource(QStringLiteral("BITMAP"), QStringLiteral("DECKEL%1").arg(n)); ++n) {
        const QString back = QStringLiteral("DECKEL%1").arg(n);
        EXPECT_GE(DetailPixels(deckLibrary->Picture(back, 2.0, {CardWidth, CardHeight}),
                               deckLibrary->Picture(back, 1.0, {CardWidth, CardHeight})),
                  SharpDetailPixels)
            << back.toStdString();
    }
    // Set once more because BackStrip and LoadBackPicture get a bare file name and need the
    // folders to find it. No check that could leave the test stands between here and the reset.
    SetLibraryFolders({dir});
    const QList<TBackChoice> strip = lists.Decks.BackStrip(lists.Decks.FileOf(decks));
    QImage preview;
    EXPECT_TRUE(lists.Decks.LoadBackPicture(lists.Decks.FileOf(decks), 0, false, preview));
    SetLibraryFolders({});
    EXPECT_GE(strip.size(), 16);
    EXPECT_EQ(preview.size(), QSize(249, 65));
}
} // namespace

// Input that is no file to read says what it is, and nothing is read without end.
TEST_F(ZibLibMaker, SaysWhyAnInputCannotBeRead)
{
    const QString faces = PictureFolder(QStringLiteral("faces"), FaceNames());
    // A picture that is a link to an endless device, and a FIFO nobody writes.
    const QString endless = Input.filePath(QStringLiteral("endless"));
    // A full copy of the good folder in which 7.png alone is exchanged, so nothing else can be the
    // reason for the refusal.
    QDir().mkpath(endless);
    for (const QString &name : FaceNames())
        QFile::copy(faces + QLatin1Char('/') + name, endless + QLatin1Char('/') + name);
    QFile::remove(endless + QStringLiteral("/7.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless + QStringLiteral("/7.png")));
    const QString fifo = Input.filePath(QStringLiteral("fifo.zzl"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing. The tool
    // therefore has to look at the kind of file first; if it waited, RunMaker would give up after
    // two minutes with -1.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = Folder.Path(QStringLiteral("out.zzl"));
    // Each case names a part of the expected message, with the file's name where a file is at
    // fault, so the user learns which input was meant. Qt's conversion from text takes "nan" and
    // "inf" for numbers, so the last two cases make sure that they are turned down as a ratio.
    struct Case {
        QStringList arguments;
        const char *says;
    } const cases[] = {
        {{"cards", "--title", "X", "--type", "1", "--folder", endless, out}, "7.png: not a regular file"},
        {{"--list", fifo}, "fifo.zzl: not a regular file"},
        {{"--list", Input.filePath("missing.zzl")}, "missing.zzl: no such file"},
        {{"--list", Input.path()}, ": a folder, not a file"},
        {{"--list", faces + "/1.png"}, "1.png: not a library container"},
        {{"--sheet", Folder.Path("s.png"), "--ratio", "nan"}, "--ratio takes a number"},
        {{"--sheet", Folder.Path("s.png"), "--ratio", "inf"}, "--ratio takes a number"},
    };
    for (const Case &c : cases) {
        const TRun run = RunMaker(c.arguments);
        // A tool that hangs or crashes gives -1 here, so this also proves that it came to an end
        // by itself.
        EXPECT_EQ(run.Status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.says))) << run.Err.toStdString();
    }
}

TEST_F(ZibLibMaker, ListShowsControlAndDirectionCharactersOfALibraryEscaped)
{
    // The title holds sequences a terminal would obey, one setting the window title and one
    // clearing the screen, and U+202E, which turns the direction of the text that follows.
    TZzlWriter writer = SolidDeckLibrary(QStringLiteral("Rot\x1b]0;owned\x07\x1b[2J\u202Eblau"), 1);
    const QString file = Folder.Path(QStringLiteral("escape.zzl"));
    QString error;
    ASSERT_TRUE(writer.Commit(file, &error)) << error.toStdString();
    const TRun run = RunMaker({"--list", file});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    // None of the three characters may reach the output raw, in the title or anywhere else in the
    // listing.
    EXPECT_FALSE(run.Out.contains(QChar(0x1b)));
    EXPECT_FALSE(run.Out.contains(QChar(0x07)));
    EXPECT_FALSE(run.Out.contains(QChar(0x202E)));
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Rot\\x1b]0;owned\\x07\\x1b[2J\\u202eblau"))) << run.Out.toStdString();
}
