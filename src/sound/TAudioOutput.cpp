// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TAudioOutput.h"

#include "platform/ZZQuitRequest.h"
#include "sound/SoundLevels.h"
#include "sound/WaveFile.h"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

// Shared by the voice slot and the caller's handle, so it outlives its removal from the slot and
// Done can still be read. Played never exceeds Samples.size(), which keeps the unsigned
// differences below from wrapping.
struct TSoundState {
    TPcm Samples;
    std::size_t Played = 0;
    // No more samples will be appended.
    bool Finished = false;
    // Played to the end, stopped or replaced.
    bool Done = false;
};

namespace
{
// A stream's producer stays at most this far ahead of what is heard.
constexpr std::size_t kQueueAhead = ZZAudio::kRate;
// The device is paused after this much silence.
constexpr std::size_t kIdleBeforePause = ZZAudio::kRate / 4;
// The capture's clock: how often it mixes what has become due.
constexpr auto kCaptureTick = std::chrono::milliseconds(10);
constexpr int kDeviceBufferFrames = 1024;
constexpr auto kCloseAfterSilence = std::chrono::seconds(2);
// A waiter looks this often whether the program is asked to end; a producer, which the
// user-interface thread waits for only rarely, less often.
constexpr auto kWaitStep = std::chrono::milliseconds(10);
constexpr auto kProducerStep = std::chrono::milliseconds(50);
// The limiter keeps the mix below this: three voices at full level would reach +9.5 dBFS.
const float kLimit = ZZSoundLevels::Gain(ZZSoundLevels::kLimitDb);
// Its gain comes back with this time constant once the mix is quiet again: quick enough not to
// pump through the next sound, slow enough not to follow the waveform.
constexpr double kReleaseSeconds = 0.05;
} // namespace

// The environment variable is read once, on the first call; a non-empty value selects the capture
// and is its file path.
TAudioOutput &TAudioOutput::Instance()
{
    static TAudioOutput output(qEnvironmentVariableIsEmpty("ZIBZIB_AUDIO_CAPTURE") ? TSink::Device : TSink::Capture,
                               qEnvironmentVariable("ZIBZIB_AUDIO_CAPTURE"));
    return output;
}

TAudioOutput::TAudioOutput(TSink sink, QString capturePath) : sink_(sink), capturePath_(std::move(capturePath)) {}

TAudioOutput::~TAudioOutput()
{
    {
        // The lock must be released before the join, because the worker needs mutex_ to see quit_
        // and leave its loop.
        std::lock_guard lock(mutex_);
        quit_ = true;
        for (int v = 0; v < 3; ++v)
            StopLocked(TVoice(v));
    }
    changed_.notify_all();
    // Not joinable when no sound was ever started, since the thread is created on demand.
    if (worker_.joinable())
        worker_.join();
}

// Starts the worker on the first sound and refuses once quitting or failed. A failure is final:
// nothing here leaves TState::Failed, so later sounds are turned down at once.
bool TAudioOutput::StartLocked()
{
    if (quit_ || sink_ == TSink::None || state_ == TState::Failed)
        return false;
    if (state_ == TState::Closed) {
        state_ = TState::Opening;
        worker_ = std::thread([this] { sink_ == TSink::Capture ? RunCapture() : RunDevice(); });
    }
    return true;
}

// One sound per voice: the previous one is marked Done first, which releases its waiters and makes
// its producer's next Push return false.
void TAudioOutput::Place(TVoice voice, const TSoundHandle &sound)
{
    StopLocked(voice);
    voices_[int(voice)] = sound;
    wantRunning_ = true;
    idleSamples_ = 0;
}

void TAudioOutput::StopLocked(TVoice voice)
{
    if (TSoundHandle &playing = voices_[int(voice)]) {
        playing->Done = true;
        playing.reset();
    }
    changed_.notify_all();
}

void TAudioOutput::FailLocked()
{
    state_ = TState::Failed;
    for (int v = 0; v < 3; ++v)
        StopLocked(TVoice(v));
}

bool TAudioOutput::AnyVoiceLocked() const
{
    return std::any_of(voices_.begin(), voices_.end(), [](const TSoundHandle &s) { return bool(s); });
}

// An empty handle means nothing was started, and whatever the voice was playing carries on.
// Finished is set from the outset because the whole sound is already in the buffer.
TSoundHandle TAudioOutput::Play(TVoice voice, TPcm samples)
{
    std::unique_lock lock(mutex_);
    if (samples.empty() || !StartLocked())
        return {};
    auto sound = std::make_shared<TSoundState>();
    sound->Samples = std::move(samples);
    sound->Finished = true;
    Place(voice, sound);
    lock.unlock();
    changed_.notify_all();
    return sound;
}

TAudioStream TAudioOutput::OpenStream(TVoice voice)
{
    std::unique_lock lock(mutex_);
    if (!StartLocked())
        return {};
    auto sound = std::make_shared<TSoundState>();
    Place(voice, sound);
    lock.unlock();
    changed_.notify_all();
    return TAudioStream(this, sound);
}

void TAudioOutput::Stop(TVoice voice)
{
    std::lock_guard lock(mutex_);
    StopLocked(voice);
}

bool TAudioOutput::Wait(const TSoundHandle &sound, int timeoutMs)
{
    if (!sound)
        return true;
    std::unique_lock lock(mutex_);
    // In steps, so that a request to end the program is heard within one.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    while (!sound->Done && !ZZQuitRequest::Requested()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return false;
        changed_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(end - now, kWaitStep));
    }
    return sound->Done;
}

bool TAudioOutput::Playing(const TSoundHandle &sound)
{
    std::lock_guard lock(mutex_);
    return sound && !sound->Done;
}

// Also true before the first sound, when opening the output has not been tried yet.
bool TAudioOutput::Available()
{
    std::lock_guard lock(mutex_);
    return sink_ != TSink::None && state_ != TState::Failed;
}

bool TAudioStream::Push(const float *samples, std::size_t count)
{
    if (!output_ || !state_)
        return false;
    std::unique_lock lock(output_->mutex_);
    while (count > 0) {
        // In steps: a producer that the user-interface thread waits for (a phrase ahead of a
        // request to the speech engine) ends soon after the program is asked to end.
        while (!output_->changed_.wait_for(lock, kProducerStep, [&] {
            return state_->Done || output_->quit_ || state_->Samples.size() - state_->Played < kQueueAhead;
        }))
            if (ZZQuitRequest::Requested())
                return false;
        if (state_->Done || output_->quit_)
            return false;
        if (state_->Samples.size() >= ZZAudio::kMaxSamples * 2) // a stream that never ends
            return false;
        const std::size_t room = kQueueAhead - (state_->Samples.size() - state_->Played);
        const std::size_t n = std::min(room, count);
        state_->Samples.insert(state_->Samples.end(), samples, samples + n);
        samples += n;
        count -= n;
    }
    return true;
}

void TAudioStream::Finish()
{
    if (!output_ || !state_)
        return;
    std::lock_guard lock(output_->mutex_);
    state_->Finished = true;
    // Mix keeps an unfinished stream in its slot even when it has run dry, so a stream finished
    // late is taken out here.
    if (state_->Played >= state_->Samples.size() && !state_->Done) {
        // Everything has been heard already: the sound ends now.
        for (TSoundHandle &v : output_->voices_)
            if (v == state_)
                v.reset();
        state_->Done = true;
        output_->changed_.notify_all();
    }
}

void TAudioOutput::Mix(float *out, std::size_t count)
{
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(mutex_);
    bool any = false, ended = false, consumed = false;
    for (TSoundHandle &voice : voices_) {
        if (!voice)
            continue;
        TSoundState &s = *voice;
        const std::size_t n = std::min(count, s.Samples.size() - s.Played);
        for (std::size_t i = 0; i < n; ++i)
            out[i] += s.Samples[s.Played + i];
        s.Played += n;
        consumed |= n > 0 && !s.Finished;
        if (s.Finished && s.Played >= s.Samples.size()) {
            s.Done = true;
            voice.reset();
            ended = true;
            continue;
        }
        any = true;
        // A stream drops what has been heard, so its buffer stays small.
        if (!s.Finished && s.Played > kQueueAhead) {
            s.Samples.erase(s.Samples.begin(), s.Samples.begin() + std::ptrdiff_t(s.Played));
            s.Played = 0;
        }
    }
    Limit(out, count);
    // Silence lets the limiter recover fully (the device pauses and the capture skips it).
    if (!any)
        limiterGain_ = 1.0f;
    if (any) {
        idleSamples_ = 0;
    } else if (wantRunning_ && (idleSamples_ += count) >= kIdleBeforePause) {
        wantRunning_ = false;
        ended = true;
    }
    if (ended || consumed)
        changed_.notify_all();
}

void TAudioOutput::Limit(float *out, std::size_t count)
{
    // The gain falls at once to what keeps a sample at the limit, so no sample ever passes it, and
    // rises back slowly; below the limit after the release it is exactly 1 and changes nothing.
    static const float release = float(1 - std::exp(-1.0 / (kReleaseSeconds * ZZAudio::kRate)));
    for (std::size_t i = 0; i < count; ++i) {
        const float level = std::abs(out[i]);
        const float wanted = level > kLimit ? kLimit / level : 1.0f;
        if (wanted < limiterGain_) {
            limiterGain_ = wanted;
        } else if (limiterGain_ < wanted) {
            limiterGain_ += (wanted - limiterGain_) * release;
            if (wanted - limiterGain_ < 1e-6f)
                limiterGain_ = wanted;
        }
        out[i] *= limiterGain_;
    }
}

// --- the device ------------------------------------------------------------------------------

// libasound writes every failure to stderr ("ALSA lib ... Unknown PCM default", eight lines on a
// machine without a sound card); a missing device is no error here, and nothing is said.
static void DropAlsaMessage(const char *, int, const char *, int, const char *, ...) {}

static SDL_AudioDeviceID OpenDevice(TAudioOutput *output)
{
    SDL_AudioSpec want{};
    want.freq = ZZAudio::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kDeviceBufferFrames;
    want.userdata = output;
    want.callback = [](void *self, Uint8 *stream, int bytes) {
        // Kept between callbacks so that the audio thread need not allocate for each buffer.
        thread_local TPcm mixed;
        const std::size_t count = std::size_t(bytes) / 2;
        mixed.resize(count);
        static_cast<TAudioOutput *>(self)->Mix(mixed.data(), count);
        auto *out = reinterpret_cast<int16_t *>(stream);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = ToInt16(mixed[i]);
    };
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the hardware's format itself, and the callback can
    // rely on mono 16-bit samples at kRate.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void TAudioOutput::RunDevice()
{
    // SDL would otherwise take SIGINT and SIGTERM for quit events of its own that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    snd_lib_error_set_handler(DropAlsaMessage);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    std::unique_lock lock(mutex_);
    SDL_AudioDeviceID device = 0;
    bool running = false;
    // The device is opened when a sound comes and closed after a while of silence: a paused SDL
    // device still wakes its thread for every buffer.
    while (!quit_) {
        if (device == 0) {
            changed_.wait(lock, [&] { return quit_ || wantRunning_; });
            if (quit_)
                break;
            lock.unlock();
            device = initialised ? OpenDevice(this) : 0;
            lock.lock();
            if (device == 0) {
                FailLocked();
                break;
            }
            state_ = TState::Open;
            running = false;
        }
        const bool changed = changed_.wait_for(lock, kCloseAfterSilence,
                                               [&] { return quit_ || wantRunning_ != running; });
        if (quit_)
            break;
        if (!changed && !running && !wantRunning_) {
            lock.unlock();
            SDL_CloseAudioDevice(device);
            lock.lock();
            device = 0;
            continue;
        }
        if (!changed)
            continue;
        running = wantRunning_;
        lock.unlock();
        SDL_PauseAudioDevice(device, running ? 0 : 1);
        lock.lock();
    }
    lock.unlock();
    if (device != 0)
        SDL_CloseAudioDevice(device);
    if (initialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- the capture -----------------------------------------------------------------------------

void TAudioOutput::WriteCaptureSamples(const float *samples, std::size_t count)
{
    thread_local std::vector<int16_t> pcm;
    pcm.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        pcm[i] = samples ? ToInt16(samples[i]) : 0;
    std::lock_guard lock(fileMutex_);
    if (capture_ && count > 0) {
        std::fwrite(pcm.data(), 2, count, capture_);
        captured_ += count;
    }
}

// Writes the header over the start of the file with the count so far, then returns to the end for
// more samples. This relies on the header having the same length for every count.
void TAudioOutput::WriteCaptureHeader()
{
    std::lock_guard lock(fileMutex_);
    if (!capture_)
        return;
    const QByteArray header = ZZWave::Header(captured_, ZZAudio::kRate, 1);
    std::fseek(capture_, 0, SEEK_SET);
    std::fwrite(header.constData(), 1, std::size_t(header.size()), capture_);
    std::fseek(capture_, 0, SEEK_END);
    std::fflush(capture_);
}

void TAudioOutput::FlushCapture()
{
    WriteCaptureHeader();
}

void TAudioOutput::RunCapture()
{
    {
        std::lock_guard lock(fileMutex_);
        capture_ = std::fopen(capturePath_.toLocal8Bit().constData(), "wb");
    }
    std::unique_lock lock(mutex_);
    if (!capture_) {
        FailLocked();
        return;
    }
    lock.unlock();
    // Puts the header in place before any samples, with a count of 0 for now.
    WriteCaptureHeader();
    lock.lock();
    state_ = TState::Open;
    // The file runs on the wall clock from the first sound on: silence between sounds is written
    // when the next one starts, so an idle program does no work here.
    const auto start = std::chrono::steady_clock::now();
    // Samples that should exist by now: 2.5 s gives 110250. Counting from the start rather than
    // adding up ticks keeps late wake-ups from accumulating as drift.
    auto due = [&] {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return std::size_t(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                           ZZAudio::kRate / 1000000);
    };
    std::size_t written = 0;
    TPcm block;
    while (true) {
        changed_.wait(lock, [&] { return quit_ || AnyVoiceLocked(); });
        if (quit_)
            break;
        lock.unlock();
        // The silence since the last sound, then the sounds as they become due.
        const std::size_t gapEnd = due();
        block.assign(ZZAudio::kRate, 0.0f);
        // If 44100 samples are written and the next sound comes at 110250, the gap of 66150 goes
        // out as 44100 and 22050.
        while (written < gapEnd) {
            const std::size_t n = std::min(block.size(), gapEnd - written);
            WriteCaptureSamples(block.data(), n);
            written += n;
        }
        bool active = true;
        while (active) {
            std::this_thread::sleep_for(kCaptureTick);
            const std::size_t n = due() - written;
            block.resize(n);
            Mix(block.data(), n);
            WriteCaptureSamples(block.data(), n);
            written += n;
            std::lock_guard check(mutex_);
            active = AnyVoiceLocked() && !quit_;
        }
        // Brings the stated length up to date after each run of sounds, not just at exit.
        WriteCaptureHeader();
        lock.lock();
    }
    lock.unlock();
    WriteCaptureHeader();
    std::lock_guard file(fileMutex_);
    std::fclose(capture_);
    // Cleared under fileMutex_, so a later FlushCapture finds no file and does nothing.
    capture_ = nullptr;
}
