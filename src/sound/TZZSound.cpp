// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TZZSound.h"

#include "options/TDlgAllgemein.h"
#include "resources/ZibLibrary.h"
#include "resources/ZzlContainer.h"
#include "platform/ZZQuitRequest.h"
#include "sound/OwnSounds.h"
#include "sound/SoundTables.h"
#include "sound/SoundTimings.h"
#include "sound/TAudioOutput.h"
#include "sound/WaveFile.h"

namespace
{
const QString kWave = QStringLiteral("WAVE");
} // namespace

TZZSound::TZZSound(const TDlgAllgemein &options, TAudioOutput &output)
    : options_(options), output_(output), player_(output), speech_(&output)
{
}

TZZSound::~TZZSound()
{
    // Only the memory voice is stopped here; the player's destructor stops the stream voice.
    if (PlayingFromMemory)
        output_.Stop(TVoice::Memory);
}

void TZZSound::Start(bool greet)
{
    SoundLibraryType = QStringLiteral("MPEG2L3");
    if (!speech_.Create())
        return;
    SpeechActive = true;
    if (greet)
        speech_.Speak(QStringLiteral("Will kommen bei, Zib Zib! "), ZZSoundTimings::kGreetingDelayMs);
}

bool TZZSound::SpeechAvailable() const
{
    return speech_.Available();
}

void TZZSound::SetSoundLibrary(const QString &file, const QString &type)
{
    SoundLibraryType = type;
    if (type != kWave) {
        player_.SetLibrary(file);
        return;
    }
    // Unlike the compressed player, which keeps its old library when a load fails, this path drops
    // the old one first, so a failure leaves no wave library.
    WaveLibrary.reset();
    waveLibraryFile_ = file;
    const QString path = LocateLibrary(file);
    if (!path.isEmpty())
        WaveLibrary = TZzlContainer::Open(path);
}

bool TZZSound::SourceReady() const
{
    // Only the source of the current type counts. A wave library stays loaded after a switch to
    // another type but is not used then.
    return SoundLibraryType == kWave ? WaveLibrary != nullptr : player_.IsReady();
}

void TZZSound::Speak(const QString &text)
{
    if (!speech_.Available())
        return;
    if (text.isEmpty()) {
        speech_.Cancel();
        return;
    }
    speech_.Speak(text.left(kSpeakLimit) + u' ');
}

void TZZSound::PlayFromMemory(TPcm samples, bool wait)
{
    // The length must be computed before the samples are moved into Play.
    const int lengthMs = int(samples.size() * 1000 / ZZAudio::kRate);
    const TSoundHandle sound = output_.Play(TVoice::Memory, std::move(samples));
    PlayingFromMemory = true;
    if (wait)
        output_.Wait(sound, std::min(lengthMs + ZZSoundTimings::kWaitMarginMs, ZZSoundTimings::kLongestWaitMs));
}

void TZZSound::PlaySoundEvent(int event, bool wait)
{
    using namespace ZZSoundTables;
    // These three events sound even when the sound level is 0.
    const bool ownSound = event == kFehler || event == kKarte || event == kSystemAlert;
    if (options_.SoundLevel <= 0 && !ownSound)
        return;
    // Without a library or speech, other events use level 1 whatever the options say. Otherwise
    // the level is held to 1 to 4, so an own sound at level 0 looks up level 1 and a setting of 7
    // would look up 4.
    int level = 1;
    if (SourceReady() || SpeechActive || ownSound)
        level = std::clamp(options_.SoundLevel, 1, 4);
    const int entry = EntryFor(event, level);
    if (entry == 0)
        return;
    PlayEntry(event, entry, wait);
}

// The sources are tried in a fixed order: alert, own sounds, speech, then the library. The alert
// waits for its end whatever the caller asked.
void TZZSound::PlayEntry(int event, int entry, bool wait)
{
    using namespace ZZSoundTables;
    if (entry == kSystemAlert) {
        PlayFromMemory(ZZOwnSounds::Alert(), true);
        return;
    }
    if (entry == kFehler || entry == kKarte) {
        PlayFromMemory(entry == kFehler ? ZZOwnSounds::Fehler() : ZZOwnSounds::Karte(), wait);
        return;
    }
    const TSoundEntry &sound = Entry(entry);
    // Active speech replaces the library altogether: an entry without a phrase is silent even when
    // a library is loaded. The wait argument has no effect here; only the farewell event pauses,
    // for a fixed time.
    if (SpeechActive) {
        if (!sound.Phrase)
            return;
        speech_.Cancel();
        Speak(options_.SubstituteNames(QString::fromUtf16(sound.Phrase), false));
        if (event == kFarewellEvent)
            ZZQuitRequest::Sleep(ZZSoundTimings::kFarewellPauseMs);
        return;
    }
    // Compressed sounds play in the stream voice, so a sound left in the memory voice would be
    // mixed with them. The flag is not cleared when a sound ends by itself, so it may still be set
    // after the voice has gone quiet.
    if (PlayingFromMemory) {
        output_.Stop(TVoice::Memory);
        PlayingFromMemory = false;
    }
    const QString name = QString::fromUtf16(sound.SoundName);
    // Names are substituted only for the compressed player, which gets the library type as
    // resource type; wave names are looked up as the table has them.
    if (SoundLibraryType != kWave) {
        player_.PlayResource(options_.SubstituteNames(name, true), SoundLibraryType, wait);
        return;
    }
    if (!WaveLibrary)
        return;
    TPcm samples;
    if (ZZWave::Read(WaveLibrary->Resource(kWave, name), samples))
        PlayFromMemory(std::move(samples), wait);
}
