/*
 * Checks the sound libraries in the shipped folder against the sound table and the suit names that
 * the options offer. The WAVE library is looked up by the plain table names and each sound is
 * decoded, while the MP3 library is looked up by names with the suit name substituted. Entries 3
 * to 25 of the table are the ones covered.
 */
#include "SoundTestSupport.h"

#include "options/TDlgAllgemein.h"
#include "resources/ZibLibrary.h"
#include "resources/ZzlContainer.h"
#include "sound/SoundTables.h"
#include "sound/TResMP3Player.h"

#include <QDir>

namespace
{
std::unique_ptr<TZzlContainer> Shipped(const QString &file)
{
    // Callers assert the returned pointer before using it, so a library that cannot be opened ends
    // the test there.
    return TZzlContainer::Open(QDir(QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)).filePath(file));
}
} // namespace

TEST(ShippedSounds, BothLibrariesAreListed)
{
    SetLibraryFolders({QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)});
    TZibLibSounds sounds;
    sounds.ScanLibraries();
    // The folder list is shared state outside this test; it is emptied as soon as the scan has
    // filled the local list.
    SetLibraryFolders({});
    QStringList types;
    for (int i = 0; i < sounds.EntryCount; ++i)
        types.append(sounds.TypeOf(i));
    EXPECT_TRUE(types.contains(QStringLiteral("WAVE")));
    EXPECT_TRUE(types.contains(QStringLiteral("MPEG2L3")));
}

TEST(ShippedSounds, WaveLibraryHasEverySoundNameAndItDecodes)
{
    const auto wave = Shipped(QStringLiteral("zibzib-stimme-wave.zzl"));
    ASSERT_TRUE(wave);
    for (int entry = 3; entry <= 25; ++entry) {
        const QString name = QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName);
        TPcm samples;
        EXPECT_TRUE(ZZWave::Read(wave->Resource(QStringLiteral("WAVE"), name), samples)) << name.toStdString();
        EXPECT_GT(samples.size(), std::size_t(ZZAudio::kRate / 10)) << name.toStdString();
    }
}

TEST(ShippedSounds, Mp3LibraryHasEveryNameTheLookupCanMake)
{
    const auto mp3 = Shipped(QStringLiteral("zibzib-stimme-mp3.zzl"));
    ASSERT_TRUE(mp3);
    QStringList missing;
    int checked = 0;
    for (int kind = 0; kind <= 1; ++kind) {
        for (int suit = 1; suit <= 4; ++suit) {
            const QStringList names = TDlgAllgemein::SuitNameListForKind(kind, suit).split(u',');
            for (const QString &suitName : names) {
                // Fresh options for each name keep a suit name set in an earlier pass from leaking
                // into this one.
                TDlgAllgemein options;
                options.SetCardLibraryKind(kind);
                options.CurrentSuitName(suit, suitName);
                for (int entry = 3; entry <= 25; ++entry) {
                    const QString name =
                        options.SubstituteNames(QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName), true);
                    ++checked;
                    if (!mp3->HasResource(QStringLiteral("MPEG2L3"), name))
                        missing.append(name);
                }
            }
        }
    }
    // Guards against empty name lists: each suit name adds 23 checks, so 13 names give 299 and
    // fail, while 14 give 322 and pass.
    EXPECT_GT(checked, 300);
    // Names without a suit in them recur for every suit name, so one gap would otherwise fill the
    // message with repeats.
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
    TPcm gruen;
    // Only this resource is decoded; the loop above checks for presence alone.
    ASSERT_TRUE(TResMP3Player::Decode(mp3->Resource(QStringLiteral("MPEG2L3"), QStringLiteral("GRUEN")), gruen));
    EXPECT_GT(gruen.size(), std::size_t(ZZAudio::kRate / 10));
}
