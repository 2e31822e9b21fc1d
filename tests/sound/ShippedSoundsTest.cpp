// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundTestSupport.h"

#include "options/TDlgAllgemein.h"
#include "resources/ZibLibrary.h"
#include "resources/ZzlContainer.h"
#include "sound/SoundTables.h"
#include "sound/OwnSounds.h"
#include "sound/TResMP3Player.h"
#include "sound/TZZSpeech.h"

#include <QDir>

namespace
{
// Checks the two libraries in ZZ_SHIPPED_LIBRARY_DIR against entries 3 to 25 of the sound table.
// WAVE resources are asked for by the raw SoundName, MPEG2L3 resources by the name
// TDlgAllgemein::SubstituteNames makes of it. The last test decodes these sounds and measures
// their peaks together with the built-in sounds and, where available, speech. Shipped opens a
// container by its full path, so only the scan test needs the library folders set; callers assert
// on the pointer before they use it.
std::unique_ptr<TZzlContainer> Shipped(const QString &file)
{
    return TZzlContainer::Open(QDir(QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)).filePath(file));
}
} // namespace

TEST(ShippedSounds, BothLibrariesAreListed)
{
    SetLibraryFolders({QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)});
    TZibLibSounds sounds;
    sounds.ScanLibraries();
    // The folder list is set through a free function and outlives the test, so it is emptied
    // before the checks. The scan's result stays in sounds.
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
        // The raw table name is the resource name here, placeholders such as #KA# included, so no
        // suit names need to be tried.
        const QString name = QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName);
        TPcm samples;
        EXPECT_TRUE(ZZWave::Read(wave->Resource(QStringLiteral("WAVE"), name), samples)) << name.toStdString();
        // A tenth of a second at least: a resource that reads well but holds next to no sound
        // fails here.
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
                // A fresh object for each name, so that a name given to one suit does not carry
                // over into the next pass.
                TDlgAllgemein options;
                options.SetCardLibraryKind(kind);
                options.CurrentSuitName(suit, suitName);
                for (int entry = 3; entry <= 25; ++entry) {
                    const QString name =
                        options.SubstituteNames(QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName), true);
                    ++checked;
                    // Missing names are collected, not asserted one by one, so that a single run
                    // reports them all. Names without a suit in them come up in many passes, hence
                    // removeDuplicates below.
                    if (!mp3->HasResource(QStringLiteral("MPEG2L3"), name))
                        missing.append(name);
                }
            }
        }
    }
    // Guards against empty or short name lists, which would let the loops pass unchecked. Each
    // suit name adds 23 entries, so 13 names give 299 and fail, while 14 give 322 and pass.
    EXPECT_GT(checked, 300);
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
    // HasResource only shows that an entry exists, so one resource is decoded as well.
    TPcm gruen;
    ASSERT_TRUE(TResMP3Player::Decode(mp3->Resource(QStringLiteral("MPEG2L3"), QStringLiteral("GRUEN")), gruen));
    EXPECT_GT(gruen.size(), std::size_t(ZZAudio::kRate / 10));
}

namespace
{
// Peak level in dB against full scale 1.0: a peak of 0.1 gives -20. The floor of 1e-9 avoids the
// logarithm of zero and puts silent or empty samples at -180.
double PeakDb(const TPcm &samples)
{
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    return 20 * std::log10(std::max(peak, 1e-9f));
}
} // namespace

// The card sounds of desktop card games peak between -14 and -30 dBFS; ours, the libraries made
// from speech and speech itself sit there too.
TEST(ShippedSounds, EverySoundPeaksBetweenMinus30AndMinus14dBFS)
{
    QList<std::pair<QString, TPcm>> sounds = {{QStringLiteral("KARTE"), ZZOwnSounds::Karte()},
                                              {QStringLiteral("FEHLER"), ZZOwnSounds::Fehler()},
                                              {QStringLiteral("alert"), ZZOwnSounds::Alert()}};
    const auto wave = Shipped(QStringLiteral("zibzib-stimme-wave.zzl"));
    const auto mp3 = Shipped(QStringLiteral("zibzib-stimme-mp3.zzl"));
    ASSERT_TRUE(wave && mp3);
    for (int entry = 3; entry <= 25; ++entry) {
        const QString name = QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName);
        TPcm samples;
        // The result is not checked here: samples left empty come out at -180 dB and fail the
        // lower bound under their own name.
        ZZWave::Read(wave->Resource(QStringLiteral("WAVE"), name), samples);
        sounds.append({name + QStringLiteral(".wav"), samples});
    }
    const TDlgAllgemein options;
    for (int entry = 3; entry <= 25; ++entry) {
        const QString name = options.SubstituteNames(QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName), true);
        TPcm samples;
        TResMP3Player::Decode(mp3->Resource(QStringLiteral("MPEG2L3"), name), samples);
        sounds.append({name + QStringLiteral(".mp3"), samples});
    }
    TZZSpeech speech(nullptr);
    // Speech is measured only where it can be created; elsewhere the test covers the other sounds
    // alone.
    if (speech.Create())
        for (const QString &phrase : {QStringLiteral("Will kommen bei, Zib Zib! "), QStringLiteral("Das geht nicht! ")})
            sounds.append({phrase, speech.Render(phrase)});
    for (const auto &[name, samples] : sounds) {
        const double peak = PeakDb(samples);
        EXPECT_LE(peak, -14) << name.toStdString();
        EXPECT_GE(peak, -30) << name.toStdString();
    }
}
