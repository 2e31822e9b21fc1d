// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundPcm.h"
#include "sound/TResMP3Player.h"
#include "sound/TZZSpeech.h"

#include <QString>

#include <memory>

class TAudioOutput;
class TDlgAllgemein;
class TZzlContainer;

// The sound module: turns the engine's sound events into the program's own sounds, the system
// alert, sounds of the chosen sound library or spoken phrases, by the sound level of the general
// options. Nothing here ever reports a failure: a sound that cannot play is silence.
class TZZSound
{
public:
    static constexpr int kSpeakLimit = 129;

    TZZSound(const TDlgAllgemein &options, TAudioOutput &output);
    ~TZZSound();
    TZZSound(const TZZSound &) = delete;
    TZZSound &operator=(const TZZSound &) = delete;

    // Start of the module, before any window: the compressed-sound player without a library, then
    // the speech engine; when it is there, speech is switched on and the greeting is spoken in the
    // background after a short pause (the start-up picture is up meanwhile).
    void Start(bool greet = true);

    void PlaySoundEvent(int event, bool wait);
    // The chosen sound library: its file (as the library list keeps it) and its type.
    void SetSoundLibrary(const QString &file, const QString &type);
    void SetSpeechActive(bool active) { SpeechActive = active; }
    bool SpeechAvailable() const;
    // Speaks the first 129 characters of the text; an empty text stops what is being spoken.
    void Speak(const QString &text);

    TZZSpeech &Speech() { return speech_; }
    TResMP3Player &CompressedPlayer() { return player_; }
    bool WaveLibraryLoaded() const { return WaveLibrary != nullptr; }

    QString SoundLibraryType = QStringLiteral("MPEG2L3");
    bool PlayingFromMemory = false;
    bool SpeechActive = false;

private:
    bool SourceReady() const;
    void PlayFromMemory(TPcm samples, bool wait);
    void PlayEntry(int event, int entry, bool wait);

    const TDlgAllgemein &options_;
    TAudioOutput &output_;
    std::unique_ptr<TZzlContainer> WaveLibrary;
    QString waveLibraryFile_;
    TResMP3Player player_;
    TZZSpeech speech_;
};
