// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TZZSpeech.h"

#include "options/TZZRegistry.h"
#include "sound/SoundLevels.h"
#include "sound/TAudioOutput.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <future>

namespace
{
// The engine is one per process: every call into it holds this lock.
std::mutex engineMutex;
// Set by Ready once espeak_Initialize has succeeded. It belongs to the process, so a second
// TZZSpeech finds the engine running and skips the start.
bool engineInitialised = false;
// Ready replaces this with the rate espeak_Initialize returns; Synthesise gives it to the
// resampler as the input rate.
int engineRate = 22050;
// The voice last given to the engine (guarded by engineMutex).
QString engineVoice;
// The values last sent to the engine. -1 lies outside both clamped ranges, so the next Ready sends
// the parameter whatever is wanted.
int engineSpeed = -1, enginePitch = -1;

// The settings name of the voice and variant lists: a name of the engine's lists only.
bool NameFits(const QString &name)
{
    // This leaves out '+', with which Ready joins voice and variant: "German" and "f2" become
    // "German+f2".
    return !name.isEmpty() && name.size() <= 40 &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; });
}

// The caller holds engineMutex and has the engine initialised. The names are copied into QStrings,
// so the result does not depend on the engine's own list.
QList<TVoiceChoice> ListLocked(bool variants)
{
    QList<TVoiceChoice> out;
    espeak_VOICE wanted{};
    wanted.languages = variants ? "variant" : "de";
    const espeak_VOICE **list = espeak_ListVoices(&wanted);
    for (; list && *list; ++list) {
        const espeak_VOICE &v = **list;
        const QString id = QString::fromUtf8(v.identifier ? v.identifier : "");
        const QString name = QString::fromUtf8(v.name ? v.name : "");
        // Mbrola voices need a synthesiser that is not installed with the engine.
        if (id.startsWith(QLatin1String("mb/")))
            continue;
        if (variants) {
            // A variant is chosen by the last part of its identifier: one ending in "/f2" gets the
            // name "f2".
            const QString file = QFileInfo(id).fileName();
            if (NameFits(file))
                out.append({file, name});
        } else if (NameFits(name)) {
            // The engine names its voices in English; the list shows them in German.
            const QString title = name == QLatin1String("German") ? QStringLiteral("Deutsch")
                                                                  : QStringLiteral("Deutsch (%1)").arg(name);
            out.append({name, title});
        }
    }
    return out;
}

// What SynthCallback needs during one Synthesise call, reached through the engine's user_data. The
// pointers are borrowed, so their targets must last until espeak_Synth returns.
struct TSynthContext {
    const std::function<bool(const TPcm &)> *Sink;
    std::unique_ptr<TResampler> Resampler;
    const unsigned *Generation;
    unsigned Mine;
    std::mutex *Mutex;
    bool Stopped = false;
};

// Speech at the level of the card sounds.
void ToSpeechLevel(TPcm &block)
{
    static const float gain = ZZSoundLevels::Gain(ZZSoundLevels::kSpeechGainDb);
    for (float &s : block)
        s *= gain;
}

// Called by espeak-ng inside espeak_Synth, while Synthesise holds engineMutex. A block is
// resampled, brought to level and passed to the sink; returning 0 lets the synthesis go on, 1 ends
// it.
int SynthCallback(short *wav, int count, espeak_EVENT *events)
{
    auto *context = events ? static_cast<TSynthContext *>(events->user_data) : nullptr;
    if (!context)
        return 1;
    // A null wav marks the end of the synthesis. The resampler may still hold a tail, which would
    // be lost without the flush.
    if (!wav) {
        TPcm rest;
        context->Resampler->Flush(rest);
        ToSpeechLevel(rest);
        if (!rest.empty())
            (*context->Sink)(rest);
        return 0;
    }
    {
        // Cancel can raise the generation from another thread, so it is compared under its mutex.
        // That takes mutex_ inside engineMutex; code that took engineMutex while holding mutex_
        // could deadlock.
        std::lock_guard lock(*context->Mutex);
        if (*context->Generation != context->Mine)
            context->Stopped = true;
    }
    if (context->Stopped)
        return 1;
    TPcm block;
    context->Resampler->Push(wav, std::size_t(std::max(0, count)), block);
    ToSpeechLevel(block);
    if (!block.empty() && !(*context->Sink)(block))
        context->Stopped = true;
    return context->Stopped ? 1 : 0;
}
} // namespace

// The current fields serve as defaults, so a missing section changes nothing. Numbers are clamped:
// a stored "Tempo" of 1000 becomes 400.
void TVoiceSettings::Load(TZZRegistry &store)
{
    if (!store.OpenSection(false, QStringLiteral("Sprecher"), false))
        return;
    Voice = store.ReadStringDef(QStringLiteral("Stimme"), Voice);
    Variant = store.ReadStringDef(QStringLiteral("Variante"), Variant);
    Rate = std::clamp(store.ReadIntegerDef(QStringLiteral("Tempo"), Rate), kMinRate, kMaxRate);
    Pitch = std::clamp(store.ReadIntegerDef(QStringLiteral("Tonhoehe"), Pitch), kMinPitch, kMaxPitch);
    store.CloseSection();
}

void TVoiceSettings::Save(TZZRegistry &store) const
{
    if (!store.OpenSection(false, QStringLiteral("Sprecher"), true))
        return;
    store.WriteStringSafe(QStringLiteral("Stimme"), Voice);
    store.WriteStringSafe(QStringLiteral("Variante"), Variant);
    store.WriteIntegerSafe(QStringLiteral("Tempo"), Rate);
    store.WriteIntegerSafe(QStringLiteral("Tonhoehe"), Pitch);
    store.CloseSection();
}

TZZSpeech::TZZSpeech(TAudioOutput *output) : output_(output) {}

// Raising the generation makes a running synthesis stop at its next block, and the notify ends an
// idle or delayed wait, so the join does not have to sit out a long phrase.
TZZSpeech::~TZZSpeech()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++generation_;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

// Once the thread runs, further calls just return the earlier result; after a failure the data is
// looked for again.
bool TZZSpeech::Create()
{
    if (worker_.joinable())
        return available_;
    // Only where the data lies is asked here; loading it takes a few tens of milliseconds and
    // happens on the speaking thread.
    const char *path = nullptr;
    {
        std::lock_guard lock(engineMutex);
        espeak_ng_InitializePath(nullptr);
        espeak_Info(&path);
    }
    const QDir data(QString::fromLocal8Bit(path ? path : ""));
    available_ = path && data.exists(QStringLiteral("phontab")) && data.exists(QStringLiteral("phondata")) &&
                 data.exists(QStringLiteral("de_dict"));
    if (available_)
        worker_ = std::thread([this] { Worker(); });
    return available_;
}

bool TZZSpeech::Available() const
{
    return available_;
}

// Without a speaking thread nobody would take the job, so it is dropped.
void TZZSpeech::Post(TJob job)
{
    if (!available_)
        return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

// Blocks until the speaking thread has run the work, which is why callers can capture locals by
// reference. Calling it from the speaking thread would wait for itself for ever.
void TZZSpeech::RunAndWait(const std::function<void()> &work)
{
    if (!available_)
        return;
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    TJob job;
    job.Run = [&] {
        work();
        done.set_value();
    };
    {
        std::lock_guard lock(mutex_);
        job.Generation = generation_;
    }
    Post(std::move(job));
    finished.wait();
}

void TZZSpeech::Speak(const QString &text, int delayMs)
{
    SpeakWith(Voice(), text, delayMs);
}

// Cancel comes first, so that the job takes the generation after the raise; with the old number it
// would count as cancelled.
void TZZSpeech::SpeakWith(const TVoiceSettings &voice, const QString &text, int delayMs)
{
    if (!available_ || !output_)
        return;
    Cancel();
    TJob job;
    job.DelayMs = delayMs;
    job.Spoken = true;
    {
        std::lock_guard lock(mutex_);
        job.Generation = generation_;
    }
    const unsigned generation = job.Generation;
    // Text and voice are captured by value because the job runs after this call has returned; a
    // later SetVoice does not change this phrase.
    job.Run = [this, text, generation, voice] {
        {
            std::lock_guard lock(mutex_);
            // Worker takes a job out of the queue before its delay, where Cancel can no longer
            // erase it. This check drops it instead.
            if (generation != generation_)
                return;
        }
        TAudioStream stream = output_->OpenStream(TVoice::Speech);
        Synthesise(text, voice, [&](const TPcm &block) { return stream.Push(block); }, generation);
        stream.Finish();
    };
    Post(std::move(job));
}

// Speech is stopped at three stages: the new generation ends a delay or a running synthesis, the
// erase clears the queue, and Stop ends what the output is playing.
void TZZSpeech::Cancel()
{
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        // What waits to be spoken goes; jobs that answer a caller stay.
        std::erase_if(jobs_, [](const TJob &job) { return job.Spoken; });
    }
    wake_.notify_all();
    if (output_)
        output_->Stop(TVoice::Speech);
}

void TZZSpeech::SetVoice(const TVoiceSettings &voice)
{
    std::lock_guard lock(mutex_);
    voice_ = voice;
}

TVoiceSettings TZZSpeech::Voice() const
{
    std::lock_guard lock(mutex_);
    return voice_;
}

QList<TVoiceChoice> TZZSpeech::List(bool variants)
{
    QList<TVoiceChoice> out;
    RunAndWait([&] {
        // Ready starts the engine if need be, before its lists are asked for. If it fails, the
        // list stays empty.
        if (Ready(Voice())) {
            std::lock_guard lock(engineMutex);
            out = ListLocked(variants);
        }
    });
    return out;
}

TPcm TZZSpeech::Render(const QString &text)
{
    TPcm out;
    unsigned generation;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    const TVoiceSettings voice = Voice();
    RunAndWait([&] {
        Synthesise(
            text, voice,
            [&](const TPcm &block) {
                out.insert(out.end(), block.begin(), block.end());
                // The block is added before the test, so the result can run past kMaxSamples by
                // part of a block.
                return out.size() < ZZAudio::kMaxSamples;
            },
            generation);
    });
    return out;
}

// Takes jobs in order of arrival. mutex_ is held except while waiting and while a job runs.
void TZZSpeech::Worker()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
        if (quit_)
            return;
        TJob job = std::move(jobs_.front());
        jobs_.pop_front();
        if (job.DelayMs > 0) {
            const unsigned generation = job.Generation;
            // Sleeps for the delay but wakes early on quit or a new generation. A cancelled job
            // still runs; its own generation check ends it.
            wake_.wait_for(lock, std::chrono::milliseconds(job.DelayMs),
                           [&] { return quit_ || generation_ != generation; });
            if (quit_)
                return;
        }
        // Jobs lock mutex_ themselves, and it is not recursive.
        lock.unlock();
        job.Run();
        lock.lock();
    }
}

// Starts the engine on first use, then sets voice, speed and pitch where they differ from the last
// ones. It locks engineMutex itself, so the caller must not hold it.
bool TZZSpeech::Ready(TVoiceSettings wanted)
{
    std::lock_guard lock(engineMutex);
    if (!engineInitialised) {
        // A failed start is not repeated by this object.
        if (engineTried_)
            return false;
        engineTried_ = true;
        // Synchronous output hands the samples to the callback instead of playing them. DONT_EXIT
        // keeps the library from ending the process when its data is missing.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0)
            return false;
        espeak_SetSynthCallback(SynthCallback);
        engineRate = rate;
        engineInitialised = true;
    }
    const QList<TVoiceChoice> voices = ListLocked(false), variants = ListLocked(true);
    auto listed = [](const QList<TVoiceChoice> &list, const QString &name) {
        return std::any_of(list.begin(), list.end(), [&](const TVoiceChoice &c) { return c.Name == name; });
    };
    if (!listed(voices, wanted.Voice))
        wanted.Voice = TVoiceSettings().Voice;
    if (!wanted.Variant.isEmpty() && !listed(variants, wanted.Variant))
        wanted.Variant.clear();
    const QString name = wanted.Variant.isEmpty() ? wanted.Voice : wanted.Voice + u'+' + wanted.Variant;
    if (name != engineVoice) {
        if (espeak_SetVoiceByName(name.toUtf8().constData()) != EE_OK &&
            espeak_SetVoiceByName(TVoiceSettings().Voice.toUtf8().constData()) != EE_OK)
            return false;
        engineVoice = name;
        engineSpeed = enginePitch = -1; // a new voice brings its own
    }
    // Clamped again because SetVoice and SpeakWith take values that did not pass through Load.
    const int speed = std::clamp(wanted.Rate, TVoiceSettings::kMinRate, TVoiceSettings::kMaxRate);
    const int pitch = std::clamp(wanted.Pitch, TVoiceSettings::kMinPitch, TVoiceSettings::kMaxPitch);
    if (speed != engineSpeed)
        espeak_SetParameter(espeakRATE, speed, 0);
    if (pitch != enginePitch)
        espeak_SetParameter(espeakPITCH, pitch, 0);
    engineSpeed = speed;
    enginePitch = pitch;
    return true;
}

void TZZSpeech::Synthesise(const QString &text, const TVoiceSettings &voice,
                           const std::function<bool(const TPcm &)> &sink, unsigned generation)
{
    if (text.isEmpty() || !Ready(voice))
        return;
    std::lock_guard lock(engineMutex);
    // The context can live on the stack, since in synchronous mode espeak_Synth returns after the
    // last callback.
    TSynthContext context{&sink, std::make_unique<TResampler>(engineRate, 1), &generation_, generation, &mutex_};
    const QByteArray utf8 = text.toUtf8();
    // The size counts the terminating zero, hence the + 1.
    espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 &context);
}
