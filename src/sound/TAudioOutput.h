// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundPcm.h"

#include <QString>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// The voices of the mixer. A sound started in a voice replaces the one playing there.
enum class TVoice { Memory, Stream, Speech };

// One sound in a voice: its samples so far, how far it has been played, whether more will come.
struct TSoundState;
using TSoundHandle = std::shared_ptr<TSoundState>;

class TAudioOutput;

// The producer's end of a sound that is decoded or synthesised while it plays.
class TAudioStream
{
public:
    TAudioStream() = default;
    TAudioStream(TAudioOutput *output, TSoundHandle state) : output_(output), state_(std::move(state)) {}

    // Appends samples (mono, mixing rate); blocks while a second is queued unplayed. False once the
    // sound has been stopped or replaced, or when there is no output: the producer then ends.
    bool Push(const float *samples, std::size_t count);
    bool Push(const TPcm &samples) { return Push(samples.data(), samples.size()); }
    // No more samples will come; the sound ends when the queued ones are played.
    void Finish();
    const TSoundHandle &Handle() const { return state_; }

private:
    TAudioOutput *output_ = nullptr;
    TSoundHandle state_;
};

// The one audio output: a mixer of three voices feeding an SDL2 audio device, or a WAV file when
// capturing. The device is opened on a thread of its own at the first sound; without a device
// every sound is dropped at once, silently. The device is paused while nothing plays, so an idle
// program uses no processor time for sound.
class TAudioOutput
{
public:
    enum class TSink { Device, Capture, None };

    // ZIBZIB_AUDIO_CAPTURE=<file.wav> captures everything into that file, otherwise the device.
    static TAudioOutput &Instance();

    explicit TAudioOutput(TSink sink, QString capturePath = {});
    ~TAudioOutput();
    TAudioOutput(const TAudioOutput &) = delete;
    TAudioOutput &operator=(const TAudioOutput &) = delete;

    // Plays the samples in the voice, replacing what plays there. Null when there is no output.
    TSoundHandle Play(TVoice voice, TPcm samples);
    // A sound that the caller feeds while it plays.
    TAudioStream OpenStream(TVoice voice);
    // Stops what plays in the voice.
    void Stop(TVoice voice);
    // Waits until the sound has been played to its end, stopped or replaced, at most timeoutMs;
    // true when it ended. A null handle has ended.
    bool Wait(const TSoundHandle &sound, int timeoutMs);
    // Whether the sound still plays (or waits for the output to open).
    bool Playing(const TSoundHandle &sound);
    // False once the output has been found missing (no device, capture file not writable).
    bool Available();

    // Capture only: brings the file's header up to date and flushes it, so that it can be read
    // while the program runs.
    void FlushCapture();

    // Mixes `count` samples of every voice (the device's and the capture's clock call it), through
    // a limiter: the sum of the voices never clips.
    void Mix(float *out, std::size_t count);

private:
    friend class TAudioStream;
    enum class TState { Closed, Opening, Open, Failed };

    // Starts the device or capture thread at the first sound; false when there is no output.
    bool StartLocked();
    void Place(TVoice voice, const TSoundHandle &sound);
    void StopLocked(TVoice voice);
    void FailLocked();
    bool AnyVoiceLocked() const;
    void RunDevice();
    void RunCapture();
    void WriteCaptureSamples(const float *samples, std::size_t count);
    void WriteCaptureHeader();
    void Limit(float *out, std::size_t count);

    const TSink sink_;
    const QString capturePath_;
    std::mutex mutex_;
    std::condition_variable changed_;
    TState state_ = TState::Closed;
    bool quit_ = false;
    std::array<TSoundHandle, 3> voices_;
    // Device: whether it should run; the mixer clears it after a while of silence.
    bool wantRunning_ = false;
    std::size_t idleSamples_ = 0;
    // The limiter's gain (mixer only).
    float limiterGain_ = 1.0f;
    // Capture: the file and the samples written to it (guarded by fileMutex_).
    std::mutex fileMutex_;
    std::FILE *capture_ = nullptr;
    std::size_t captured_ = 0;
    std::thread worker_;
};
