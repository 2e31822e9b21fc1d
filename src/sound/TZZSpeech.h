// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundPcm.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TAudioOutput;
class TZZRegistry;

// The voice the speech engine speaks with, stored in the settings section "Sprecher".
struct TVoiceSettings {
    static constexpr int kMinRate = 80, kMaxRate = 400, kDefaultRate = 165;
    static constexpr int kMinPitch = 0, kMaxPitch = 99, kDefaultPitch = 50;

    QString Voice = QStringLiteral("German"); // "Stimme": a German voice of the engine
    QString Variant;                          // "Variante": empty for the voice itself
    int Rate = kDefaultRate;                  // "Tempo": words a minute
    int Pitch = kDefaultPitch;                // "Tonhoehe"

    void Load(TZZRegistry &store);
    void Save(TZZRegistry &store) const;
    bool operator==(const TVoiceSettings &) const = default;
};

// A voice or variant the engine offers: the name it is chosen by and its title.
struct TVoiceChoice {
    QString Name;
    QString Title;
};

// German speech over espeak-ng. Every call into the engine happens on one thread of its own,
// which synthesises into samples that the audio output plays in its speech voice, so speaking
// returns at once. Without the engine's data (or its German voice) there is no speech, silently.
class TZZSpeech
{
public:
    // Null output: nothing is spoken aloud, only Render works (the library maker).
    explicit TZZSpeech(TAudioOutput *output);
    ~TZZSpeech();
    TZZSpeech(const TZZSpeech &) = delete;
    TZZSpeech &operator=(const TZZSpeech &) = delete;

    // Looks for the engine's data with the German voice (quick: no data is loaded here) and
    // starts the speaking thread. False when it is missing.
    bool Create();
    bool Available() const;

    // Speaks the text (after a pause of delayMs), replacing what is being spoken.
    void Speak(const QString &text, int delayMs = 0);
    // The same in another voice than the one in force (a sample of it).
    void SpeakWith(const TVoiceSettings &voice, const QString &text, int delayMs = 0);
    // Stops what is being spoken and drops what waits to be spoken.
    void Cancel();
    // The voice from the next phrase on; a voice or variant the engine does not offer falls
    // back to the default.
    void SetVoice(const TVoiceSettings &voice);
    TVoiceSettings Voice() const;

    // The German voices and the variants the engine has (waits for the speaking thread).
    QList<TVoiceChoice> Voices() { return List(false); }
    QList<TVoiceChoice> Variants() { return List(true); }
    // The text synthesised into samples at the mixing rate with the current voice.
    TPcm Render(const QString &text);

private:
    QList<TVoiceChoice> List(bool variants);
    struct TJob {
        std::function<void()> Run;
        int DelayMs = 0;
        unsigned Generation = 0;
        // A phrase to be spoken: cancelling drops it.
        bool Spoken = false;
    };
    void Post(TJob job);
    // Runs a job on the speaking thread and waits for it.
    void RunAndWait(const std::function<void()> &work);
    void Worker();
    // On the speaking thread: the engine with that voice; false when it cannot speak.
    bool Ready(TVoiceSettings wanted);
    void Synthesise(const QString &text, const TVoiceSettings &voice, const std::function<bool(const TPcm &)> &sink,
                    unsigned generation);

    TAudioOutput *output_;
    bool available_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TJob> jobs_;
    bool quit_ = false;
    unsigned generation_ = 0;
    TVoiceSettings voice_;
    // Speaking thread only.
    bool engineTried_ = false;
    std::thread worker_;
};
