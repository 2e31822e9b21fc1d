// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundLibraryFixture.h"

#include "options/TDlgAllgemein.h"
#include "sound/OwnSounds.h"
#include "sound/SoundTimings.h"
#include "sound/TZZSound.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace
{
// Plays sound events through TZZSound and checks which sound was heard and how long the caller was
// held. What is heard is found by searching a TCapture for an entry's tone or a built-in sound.
// The outcome depends on the level in TDlgAllgemein, the library set and the suit names in force.
// Tests that search the capture keep the player in an inner scope, so that it is gone before the
// samples are read. The codes for built-in sounds are negative so that they cannot collide with
// entry numbers.
constexpr int kAlert = -1, kFehler = -2, kKarte = -3, kNothing = 0;

// Any number without a case of its own is taken as a library entry, kNothing too, so callers must
// deal with kNothing first.
TPcm Expected(int what)
{
    switch (what) {
    case kAlert:
        return ZZOwnSounds::Alert();
    case kFehler:
        return ZZOwnSounds::Fehler();
    case kKarte:
        return ZZOwnSounds::Karte();
    default:
        return EntryTone(what);
    }
}

// One row of the level table. {3, 9, 7} means that at level 3 event 9 must sound as entry 7.
struct TLevelCase {
    int Level;
    int Event;
    int Heard; // entry of the library, kAlert, kFehler, kKarte or kNothing
    // When false, SetSoundLibrary is not called at all.
    bool Library = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TLevelCase; without it, a failure would show the row as raw bytes.
void PrintTo(const TLevelCase &c, std::ostream *os)
{
    *os << "level " << c.Level << " event " << c.Event << (c.Library ? "" : " without library");
}

class SoundLevels : public ::testing::TestWithParam<TLevelCase>
{
};
} // namespace

TEST_P(SoundLevels, TheRightEntrySounds)
{
    const TLevelCase &c = GetParam();
    TLibraryFolder folder;
    WriteWaveLibrary(folder, QStringLiteral("toene.zzl"));
    TCapture capture;
    TDlgAllgemein options;
    // Set before TZZSound is built. The test that changes the level on a live player calls Start
    // afterwards.
    options.SoundLevel = c.Level;
    {
        TZZSound sound(options, *capture.Output);
        if (c.Library)
            sound.SetSoundLibrary(QStringLiteral("toene.zzl"), QStringLiteral("WAVE"));
        // Waited for, so that the sound is out before the scope ends the player.
        sound.PlaySoundEvent(c.Event, true);
    }
    const auto samples = capture.Samples();
    // Silence has no tone to search for, so the whole capture is checked instead.
    if (c.Heard == kNothing) {
        EXPECT_TRUE(Silent(samples));
        return;
    }
    EXPECT_GE(FindSound(samples, Expected(c.Heard)), 0);
    // Only that one: nothing else was played.
    for (int other : {kAlert, kFehler, kKarte, 3, 7, 8, 9, 10, 21, 25}) {
        // The list holds every sound that a row of the table expects. A row that expects another
        // entry should add it here, or a wrong play of that entry in other rows goes unseen.
        if (other != c.Heard) {
            EXPECT_EQ(FindSound(samples, Expected(other)), -1) << "also heard " << other;
        }
    }
}

// The rows follow an event across the levels: 21 is silent at level 0, the alert at 1 and its own
// entry at 2; 8 falls back to entry 7 at level 3 and is itself at 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundLevels,
    ::testing::Values(
        // "stumm": only the error (as the system alert) and the card sound.
        TLevelCase{0, 1, kAlert}, TLevelCase{0, 2, kKarte}, TLevelCase{0, 7, kNothing}, TLevelCase{0, 21, kNothing},
        TLevelCase{0, 26, kNothing},
        // "Systemtöne"
        TLevelCase{1, 1, kAlert}, TLevelCase{1, 20, kAlert}, TLevelCase{1, 21, kAlert}, TLevelCase{1, 22, kAlert},
        TLevelCase{1, 7, kNothing},
        // "Warnungen"
        TLevelCase{2, 1, kFehler}, TLevelCase{2, 21, 21}, TLevelCase{2, 7, kNothing},
        // "Hinweise": the draw chain is always "Ziehen".
        TLevelCase{3, 8, 7}, TLevelCase{3, 9, 7}, TLevelCase{3, 10, 7}, TLevelCase{3, 3, 3}, TLevelCase{3, 11, kNothing},
        TLevelCase{3, 25, kNothing},
        // "Kommentare"
        TLevelCase{4, 8, 8}, TLevelCase{4, 9, 9}, TLevelCase{4, 10, 10}, TLevelCase{4, 25, 25}, TLevelCase{4, 2, kKarte},
        TLevelCase{4, 26, kNothing},
        // Neither a ready library nor speech: every level is "Systemtöne".
        TLevelCase{4, 8, kNothing, false}, TLevelCase{4, 21, kAlert, false}, TLevelCase{3, 1, kFehler, false}),
    [](const ::testing::TestParamInfo<TLevelCase> &info) {
        // Test names must be unique and free of spaces and punctuation. Level 4 with event 8
        // occurs both with and without a library, so the suffix is needed to tell the two apart.
        const TLevelCase &c = info.param;
        return "level" + std::to_string(c.Level) + "event" + std::to_string(c.Event) +
               (c.Library ? "" : "WithoutLibrary");
    });

TEST(SoundEvents, WaveLibraryIsLookedUpByTheSoundName)
{
    TLibraryFolder folder;
    WriteWaveLibrary(folder, QStringLiteral("toene.zzl"));
    TCapture capture;
    TDlgAllgemein options;
    {
        TZZSound sound(options, *capture.Output);
        sound.SetSoundLibrary(QStringLiteral("toene.zzl"), QStringLiteral("WAVE"));
        EXPECT_TRUE(sound.WaveLibraryLoaded());
        // Event 8 is "Ziehen2"; a suit event plays "#KA#" whatever the suit's name.
        options.CurrentSuitName(1, QStringLiteral("Eckstein"));
        // Both are waited for, so that the tones follow one another in the capture and their order
        // can be checked.
        sound.PlaySoundEvent(8, true);
        sound.PlaySoundEvent(3, true);
    }
    const auto samples = capture.Samples();
    const long ziehen2 = FindSound(samples, EntryTone(8)), karo = FindSound(samples, EntryTone(3));
    EXPECT_GE(ziehen2, 0);
    // FindSound gives -1 for a sound it does not find, so this also proves that the second tone
    // was heard.
    EXPECT_GT(karo, ziehen2);
}

TEST(SoundEvents, CompressedLibraryIsLookedUpByTheFoldedNameInForce)
{
    TLibraryFolder folder;
    // Two pitches, so that the search can tell which of the two resources was played.
    const TPcm gruen = Tone(610, 0.3), pik = Tone(450, 0.3);
    const QByteArray gruenMp3 = EncodeMp3(gruen), pikMp3 = EncodeMp3(pik);
    ASSERT_FALSE(gruenMp3.isEmpty());
    TZzlWriter writer;
    writer.AddString(3, QStringLiteral("SOUNDDLL,MPEG2L3,Komprimiert"));
    writer.AddEntry(QStringLiteral("MPEG2L3/GRUEN.mp3"), gruenMp3);
    // The decoy: a lookup that ignored the suit's new name would play this one.
    writer.AddEntry(QStringLiteral("MPEG2L3/PIK.mp3"), pikMp3);
    folder.Write(QStringLiteral("mp3.zzl"), writer);

    TCapture capture;
    TDlgAllgemein options;
    options.SetCardLibraryKind(1);
    // Suit 3 is the one behind #PI#, so event 5 must now ask for GRUEN, the name in capitals with
    // the umlaut written out.
    options.CurrentSuitName(3, QStringLiteral("Grün"));
    {
        TZZSound sound(options, *capture.Output);
        sound.SetSoundLibrary(QStringLiteral("mp3.zzl"), QStringLiteral("MPEG2L3"));
        ASSERT_TRUE(sound.CompressedPlayer().IsReady());
        QElapsedTimer clock;
        clock.start();
        sound.PlaySoundEvent(5, false); // #PI#
        EXPECT_LT(clock.elapsed(), 400) << "without wait it returns long before the sound ends";
        // Nothing waited for the sound, so the 0.3 s tone gets time to play before the scope ends
        // the player.
        QThread::msleep(700);
    }
    TPcm decodedGruen, decodedPik;
    // MP3 is lossy, so the capture is compared with the decoded resource and not with the tone
    // that was encoded.
    ASSERT_TRUE(TResMP3Player::Decode(gruenMp3, decodedGruen));
    ASSERT_TRUE(TResMP3Player::Decode(pikMp3, decodedPik));
    const auto samples = capture.Samples();
    EXPECT_GE(FindSound(samples, decodedGruen), 0);
    EXPECT_EQ(FindSound(samples, decodedPik), -1);
}

TEST(SoundEvents, WithoutWaitPlaySoundEventReturnsAtOnce)
{
    TLibraryFolder folder;
    WriteWaveLibrary(folder, QStringLiteral("toene.zzl"));
    TCapture capture;
    TDlgAllgemein options;
    TZZSound sound(options, *capture.Output);
    sound.SetSoundLibrary(QStringLiteral("toene.zzl"), QStringLiteral("WAVE"));
    QElapsedTimer clock;
    clock.start();
    // Left out are 1, 20, 21 and 22, which can end in the alert that is always waited for, and 25
    // with its farewell pause. Twenty of the 25 events remain.
    for (int event = 1; event <= 25; ++event)
        if (event != 1 && event != 20 && event != 21 && event != 22 && event != 25)
            sound.PlaySoundEvent(event, false);
    // Twenty sounds waited for would take seconds; the bound leaves room for a loaded machine.
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(SoundEvents, TheAlertIsAlwaysWaitedForTheFarewellGivesTwoSeconds)
{
    TCapture capture;
    TDlgAllgemein options;
    options.SoundLevel = 1;
    QElapsedTimer clock;
    {
        TZZSound sound(options, *capture.Output);
        clock.start();
        sound.PlaySoundEvent(21, false); // "Systemtöne": the alert, waited for all the same
        const qint64 alert = clock.elapsed();
        // Samples times 1000 over the rate give the length in milliseconds; 20 ms are allowed for
        // inexact timing.
        EXPECT_GE(alert, qint64(ZZOwnSounds::Alert().size() * 1000 / ZZAudio::kRate) - 20);
        options.SoundLevel = 4;
        // The level was changed on the options of a live player, so Start is called before the
        // next event.
        sound.Start(false);
        // No library is set, so only speech can say the farewell. Without speech this half is
        // skipped.
        if (sound.SpeechAvailable()) {
            clock.restart();
            sound.PlaySoundEvent(25, false);
            // The event is played without wait, yet the call must last for the whole pause.
            EXPECT_GE(clock.elapsed(), ZZSoundTimings::kFarewellPauseMs);
            EXPECT_LT(clock.elapsed(), ZZSoundTimings::kFarewellPauseMs + 500);
        }
    }
    EXPECT_GE(FindSound(capture.Samples(), ZZOwnSounds::Alert()), 0);
}

// Sounds a library may hold that would freeze the table for their length (or their size's
// estimate): each waited event holds it at most for the longest wait, garbage not at all.
TEST(SoundEvents, AHostileLibraryNeverHoldsTheTableLongerThanTheBound)
{
    // 70 s of a low tone at 8 kHz, 8 bits: longer than the longest sound kept (60 s).
    QByteArray samples(8000 * 70, '\0');
    // 8-bit WAV samples are unsigned with silence at 128, so the tone swings between 88 and 168.
    // At 200 Hz each period takes 40 samples.
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = char(128 + int(40 * std::sin(2 * std::numbers::pi * 200 * double(i) / 8000)));
    const QByteArray longWave = WaveOf(1, 1, 8000, 8, samples);
    // 140 s of MP3 frames (a 2 s sound 70 times): estimated at 140 s.
    const QByteArray longMp3 = EncodeMp3(Tone(400, 2.0)).repeated(70);
    // A wait ends at the sound's length or its estimate, whichever is shorter. Both must lie well
    // above the longest wait, or the MP3 case would not reach the bound.
    ASSERT_GT(TResMP3Player::WaitEstimateMs(longMp3.size()), 130000);
    // 200 KB of random bytes named like an MP3: estimated at 50 s, decodes to nothing.
    QByteArray garbage;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(16);
    for (int i = 0; i < 200000; ++i)
        garbage.append(char(random.bounded(256)));

    TLibraryFolder folder;
    TZzlWriter wave;
    wave.AddString(3, QStringLiteral("SOUNDDLL,WAVE,Lang"));
    wave.AddEntry(QStringLiteral("WAVE/Ziehen.wav"), longWave);
    folder.Write(QStringLiteral("wave.zzl"), wave);
    TZzlWriter mp3;
    mp3.AddString(3, QStringLiteral("SOUNDDLL,MPEG2L3,Lang"));
    mp3.AddEntry(QStringLiteral("MPEG2L3/ZIEHEN.mp3"), longMp3);
    // Event 8 looks up this name and event 7 the one above, so one library serves both MP3 cases.
    mp3.AddEntry(QStringLiteral("MPEG2L3/ZIEHEN2.mp3"), garbage);
    folder.Write(QStringLiteral("mp3.zzl"), mp3);

    const struct {
        const char *what;
        const char *library, *type;
        int event;
        // The lower limit matters as much as the upper: without it, a long sound that was refused
        // and never played would pass. Garbage has a lower limit of 0 because it may return at
        // once.
        qint64 atLeastMs, belowMs;
    } cases[] = {
        {"a 70 s WAV", "wave.zzl", "WAVE", 7, ZZSoundTimings::kLongestWaitMs - 50, ZZSoundTimings::kLongestWaitMs + 500},
        {"a 140 s MP3", "mp3.zzl", "MPEG2L3", 7, ZZSoundTimings::kLongestWaitMs - 50,
         ZZSoundTimings::kLongestWaitMs + 500},
        {"200 KB of garbage", "mp3.zzl", "MPEG2L3", 8, 0, 300},
    };
    TCapture capture;
    TDlgAllgemein options;
    // One player serves all cases, so the bound must also hold after a change of library and type.
    TZZSound sound(options, *capture.Output);
    for (const auto &c : cases) {
        sound.SetSoundLibrary(QLatin1String(c.library), QLatin1String(c.type));
        QElapsedTimer clock;
        clock.start();
        sound.PlaySoundEvent(c.event, true);
        const qint64 blocked = clock.elapsed();
        EXPECT_GE(blocked, c.atLeastMs) << c.what;
        EXPECT_LT(blocked, c.belowMs) << c.what;
    }
}
