// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Turns RIFF WAVE bytes into mono float samples at the mixing rate, and samples back into a 16-bit
// WAVE. Read walks the chunks: ParseFormat checks "fmt ", which must come before "data", then
// SampleAt decodes the frames, whose channels are averaged and sent through a resampler. Write
// puts the output of Header before samples converted by ToInt16. Integers are read and written
// byte by byte, low byte first, so neither alignment nor the byte order of the machine matters to
// them.
uint32_t U32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const unsigned char *p) { return uint16_t(p[0] | p[1] << 8); }

void PutU32(QByteArray &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}
void PutU16(QByteArray &out, uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

struct TFormat {
    int Tag = 0; // 1 PCM, 3 float
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    int BlockAlign = 0;
};

// Accepts just the formats SampleAt can decode. The block size must match exactly: 16-bit stereo
// needs 2 * 16 / 8 = 4 bytes a frame. Read relies on this when it divides by BlockAlign and steps
// through the channels.
bool ParseFormat(const unsigned char *p, uint32_t size, TFormat &f)
{
    if (size < 16)
        return false;
    f.Tag = U16(p);
    f.Channels = U16(p + 2);
    // A rate above the int range turns negative here and fails the range check below.
    f.Rate = int(U32(p + 4));
    f.BlockAlign = U16(p + 12);
    f.Bits = U16(p + 14);
    if (f.Tag == 0xFFFE) { // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID
        if (size < 40)
            return false;
        f.Tag = U16(p + 24);
    }
    if (f.Channels < 1 || f.Channels > 8 || f.Rate < 1000 || f.Rate > 192000)
        return false;
    const bool pcm = f.Tag == 1 && (f.Bits == 8 || f.Bits == 16 || f.Bits == 24 || f.Bits == 32);
    const bool real = f.Tag == 3 && f.Bits == 32;
    return (pcm || real) && f.BlockAlign == f.Channels * f.Bits / 8;
}

// Scales to -1 ... 1. Samples of 8 bits are unsigned around 128, so 0 gives -1.0 and 128 gives 0;
// the wider integers are signed.
float SampleAt(const unsigned char *p, const TFormat &f)
{
    switch (f.Bits) {
    case 8:
        return (int(p[0]) - 128) / 128.0f;
    case 16:
        return int16_t(U16(p)) / 32768.0f;
    case 24:
        // The three bytes go to the top of the 32-bit word, so their sign bit becomes its sign
        // bit: 0x800000 gives -1.0.
        return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) / 2147483648.0);
    default:
        if (f.Tag == 3) {
            float v;
            std::memcpy(&v, p, 4);
            // NaN or infinity would spread through the channel sum and the resampler, so it
            // becomes silence.
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        return float(int32_t(U32(p)) / 2147483648.0);
    }
}
} // namespace

// 0.5 becomes 16384. 1.0 scales to 32768, one more than 16 bits hold, and is clipped to 32767.
int16_t ToInt16(float sample)
{
    const float scaled = std::nearbyint(sample * 32768.0f);
    return int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
}

namespace ZZWave
{
bool Read(const char *data, std::size_t size, TPcm &out)
{
    out.clear();
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    if (!data || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    TFormat format;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char *chunk = bytes + at;
        const uint32_t length = U32(chunk + 4);
        // The loop condition guarantees at + 8 <= size, so the subtraction cannot wrap. After this
        // test the whole body lies inside the buffer.
        if (length > size - at - 8)
            return false; // claims more than there is
        const unsigned char *body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ParseFormat(body, length, format))
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return false;
            // An incomplete frame at the end is dropped: 10 bytes at 4 a frame give 2 frames.
            std::size_t frames = length / std::size_t(format.BlockAlign);
            // Cut to the longest sound we keep, counted in output samples.
            const double ratio = double(ZZAudio::kRate) / format.Rate;
            // At half the mixing rate the ratio is 2, so at most kMaxSamples / 2 input frames are
            // decoded.
            frames = std::min<std::size_t>(frames, std::size_t(ZZAudio::kMaxSamples / ratio));
            if (frames == 0)
                return false;
            out.reserve(std::size_t(frames * ratio) + 2);
            TResampler resampler(format.Rate, 1);
            const int width = format.Bits / 8;
            float block[1024];
            std::size_t filled = 0;
            for (std::size_t i = 0; i < frames; ++i) {
                const unsigned char *frame = body + i * format.BlockAlign;
                float sum = 0;
                for (int c = 0; c < format.Channels; ++c)
                    sum += SampleAt(frame + c * width, format);
                block[filled++] = sum / format.Channels;
                // Full blocks go to the resampler, and so does the shorter last one: 2500 frames
                // arrive as 1024, 1024 and 452.
                if (filled == std::size(block) || i + 1 == frames) {
                    resampler.Push(block, filled, out);
                    filled = 0;
                }
            }
            resampler.Flush(out);
            if (out.size() > ZZAudio::kMaxSamples)
                out.resize(ZZAudio::kMaxSamples);
            // The first "data" chunk decides the result; chunks after it are not looked at.
            return !out.empty();
        }
        // Chunks start at even offsets: a length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + std::size_t(length) + (length & 1);
    }
    return false;
}

QByteArray Header(std::size_t frames, int rate, int channels)
{
    // Capped so that the RIFF size, 36 + dataBytes, still fits into 32 bits.
    const uint32_t dataBytes = uint32_t(std::min<std::size_t>(frames * 2 * channels, 0xffffffffu - 36));
    QByteArray out;
    out.reserve(44);
    out.append("RIFF");
    PutU32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, uint16_t(channels));
    PutU32(out, uint32_t(rate));
    // Bytes a second: 8000 Hz in stereo gives 8000 * 2 * 2 = 32000, with 4 bytes a frame below.
    PutU32(out, uint32_t(rate * 2 * channels));
    PutU16(out, uint16_t(2 * channels));
    PutU16(out, 16);
    out.append("data");
    PutU32(out, dataBytes);
    return out;
}

QByteArray Write(const TPcm &samples)
{
    QByteArray out = Header(samples.size(), ZZAudio::kRate, 1);
    out.reserve(out.size() + qsizetype(samples.size() * 2));
    for (const float s : samples)
        PutU16(out, uint16_t(ToInt16(s)));
    return out;
}
} // namespace ZZWave
