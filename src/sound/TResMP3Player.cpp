// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TResMP3Player.h"

#include "resources/ZibLibrary.h"
#include "resources/ZzlContainer.h"
#include "sound/SoundTimings.h"
#include "sound/TAudioOutput.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace
{
// The reader callbacks: the player reads and seeks the resource bytes through them.
mpg123_ssize_t ReadCallback(void *handle, void *buffer, size_t count)
{
    // The handle is the TSourceStream given to OpenOver. With 100 bytes, Position 90 and a request
    // for 16, left is 10, so 10 bytes are copied and Position becomes 100. The next call returns
    // 0, which libmpg123 takes as the end of the data.
    auto *stream = static_cast<TResMP3Player::TSourceStream *>(handle);
    const qint64 left = std::max<qint64>(0, stream->Bytes.size() - stream->Position);
    const qint64 n = std::min<qint64>(left, qint64(count));
    if (n > 0)
        std::memcpy(buffer, stream->Bytes.constData() + stream->Position, size_t(n));
    stream->Position += n;
    return mpg123_ssize_t(n);
}

off_t SeekCallback(void *handle, off_t offset, int whence)
{
    auto *stream = static_cast<TResMP3Player::TSourceStream *>(handle);
    const qint64 size = stream->Bytes.size();
    // A position far beyond the end comes from a damaged length field: start over.
    if (offset > 2 * size)
        offset = 0;
    qint64 target;
    switch (whence) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = stream->Position + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return -1;
    }
    // A target equal to size is valid and makes the next read return 0. With 1000 bytes, SEEK_END
    // and offset -128 give 872. A refused seek leaves Position as it was.
    if (target < 0 || target > size)
        return -1;
    stream->Position = target;
    return off_t(target);
}
} // namespace

// The caller owns the returned handle and must release it with mpg123_delete. Null means that
// libmpg123 could not create it or did not accept the callbacks.
mpg123_handle_struct *TResMP3Player::NewHandle()
{
    int error = MPG123_OK;
    mpg123_handle *handle = mpg123_new(nullptr, &error);
    if (!handle)
        return nullptr;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate in mono or stereo as 16-bit samples; the output converts them.
    mpg123_format_none(handle);
    // The rate table belongs to libmpg123 and must not be freed.
    const long *rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The last argument is the cleanup callback. It is null because the TSourceStream belongs to
    // the caller, so closing the handle does not free it.
    if (mpg123_replace_reader_handle(handle, ReadCallback, SeekCallback, nullptr) != MPG123_OK) {
        mpg123_delete(handle);
        return nullptr;
    }
    return handle;
}

bool TResMP3Player::OpenOver(mpg123_handle_struct *handle, TSourceStream *stream)
{
    return mpg123_open_handle(handle, stream) == MPG123_OK;
}

// Runs on decoder_ during playback and on the caller's thread in Decode. The handle must stay
// open, and its stream alive, until this returns.
void TResMP3Player::DecodeLoop(mpg123_handle_struct *handle, const TSink &sink, const std::atomic<bool> &stop)
{
    long rate = 0;
    int channels = 0, encoding = 0;
    std::unique_ptr<TResampler> resampler;
    unsigned char buffer[16384];
    TPcm block;
    std::size_t total = 0;
    // A stream of junk may yield nothing for a while; it ends after this many empty reads.
    int emptyReads = 0;
    while (!stop.load()) {
        size_t done = 0;
        const int result = mpg123_read(handle, buffer, sizeof buffer, &done);
        // The format is known only after the first read, so the resampler is built here, and again
        // whenever the stream changes its rate or channels. The check guards the cast to int16_t
        // below.
        if (result == MPG123_NEW_FORMAT || !resampler) {
            if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
                channels > 2 || encoding != MPG123_ENC_SIGNED_16)
                return;
            resampler = std::make_unique<TResampler>(int(rate), channels);
        }
        if (done > 0) {
            emptyReads = 0;
            block.clear();
            // The resampler counts frames, each of 2 bytes per channel: a full buffer of 16384
            // bytes holds 4096 stereo frames or 8192 mono ones.
            resampler->Push(reinterpret_cast<const int16_t *>(buffer), done / (2 * size_t(channels)), block);
            total += block.size();
            if (total > ZZAudio::kMaxSamples || !sink(block))
                return;
        } else if (result == MPG123_OK && ++emptyReads > 64) {
            return;
        }
        // The end of the data and a decoding error both leave the loop here, so what was decoded
        // before an error is still flushed to the sink.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;
    }
    if (resampler) {
        block.clear();
        resampler->Flush(block);
        sink(block);
    }
}

bool TResMP3Player::Decode(const QByteArray &bytes, TPcm &out)
{
    out.clear();
    mpg123_handle *handle = NewHandle();
    if (!handle)
        return false;
    TSourceStream stream{bytes, 0};
    // Decode has nobody to interrupt it, so the loop gets a flag that stays false.
    const std::atomic<bool> never{false};
    if (OpenOver(handle, &stream))
        DecodeLoop(
            handle,
            [&](const TPcm &block) {
                out.insert(out.end(), block.begin(), block.end());
                return true;
            },
            never);
    // The handle refers to the local stream, so it is closed before that goes out of scope.
    mpg123_close(handle);
    mpg123_delete(handle);
    return !out.empty();
}

TResMP3Player::TResMP3Player(TAudioOutput &output, const QString &libraryFile) : output_(output)
{
    SetLibrary(libraryFile);
    PlayerComponent = NewHandle();
    PlayerOk = PlayerComponent != nullptr;
}

TResMP3Player::~TResMP3Player()
{
    Stop();
    if (PlayerComponent)
        mpg123_delete(PlayerComponent);
}

void TResMP3Player::SetLibrary(const QString &file)
{
    if (file == LastLibraryName)
        return;
    // The name is kept before the load is tried, so a file that failed is not tried again until
    // another name has been set in between.
    LastLibraryName = file;
    const QString path = LocateLibrary(file);
    if (path.isEmpty())
        return;
    // A sound still playing keeps its own copy of the bytes.
    if (auto container = TZzlContainer::Open(path)) {
        SoundModule = std::move(container);
        ++loadCount_;
    }
}

bool TResMP3Player::IsReady() const
{
    return PlayerOk && SoundModule != nullptr;
}

void TResMP3Player::Stop()
{
    // The order matters. The flag ends the loop between reads, and stopping the voice releases a
    // decoder blocked in Push. Only after the join may the flag be cleared, the handle closed and
    // the stream freed, because the decoder uses all three.
    stop_ = true;
    output_.Stop(TVoice::Stream);
    if (decoder_.joinable())
        decoder_.join();
    stop_ = false;
    if (PlayerComponent)
        mpg123_close(PlayerComponent);
    SourceStream.reset();
}

void TResMP3Player::PlayResource(const QString &name, const QString &type, bool wait)
{
    if (!IsReady())
        return;
    // Resource takes the type first, the reverse of this method's own parameters.
    const QByteArray bytes = SoundModule->Resource(type, name);
    // A missing resource still ends the sound before it, whereas a player that is not ready
    // returns above and leaves it playing.
    if (bytes.isEmpty()) {
        Stop();
        return;
    }
    PlayBytes(bytes, wait);
}

void TResMP3Player::PlayBytes(QByteArray bytes, bool wait)
{
    if (!PlayerOk)
        return;
    // The callbacks of the sound still playing must never see its stream freed.
    Stop();
    // The size is taken before the bytes are moved away, for the estimate below: 40000 bytes give
    // 100 * 100 + 100 = 10100 ms.
    const qint64 size = bytes.size();
    SourceStream = std::make_unique<TSourceStream>(TSourceStream{std::move(bytes), 0});
    if (!OpenOver(PlayerComponent, SourceStream.get())) {
        Stop();
        return;
    }
    TAudioStream stream = output_.OpenStream(TVoice::Stream);
    // Assigning to a thread that is still joinable would terminate the program; the Stop above has
    // joined the previous one. The lambda holds its own copy of the stream, since the local one is
    // gone when this method returns without waiting.
    decoder_ = std::thread([this, stream]() mutable {
        DecodeLoop(
            PlayerComponent, [&](const TPcm &block) { return stream.Push(block); }, stop_);
        stream.Finish();
    });
    // The estimate from the size, but never past the end of what is heard (a garbage resource
    // decodes to nothing and waits for nothing), nor past the longest wait.
    if (wait)
        output_.Wait(stream.Handle(), std::min(WaitEstimateMs(size), ZZSoundTimings::kLongestWaitMs));
}
