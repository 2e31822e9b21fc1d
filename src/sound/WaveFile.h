// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundPcm.h"

#include <QByteArray>

#include <cstddef>

// RIFF WAVE data in memory: PCM of 8, 16, 24 or 32 bits and 32-bit float, 1 ... 8 channels,
// 1,000 ... 192,000 samples a second.
namespace ZZWave
{
// Decodes to mono at the mixing rate, cut to ZZAudio::kMaxSamples. False (and `out` empty) for
// anything else: no RIFF WAVE header, an unknown format, a chunk that claims more bytes than there
// are (a truncated file), no samples at all.
bool Read(const char *data, std::size_t size, TPcm &out);
inline bool Read(const QByteArray &bytes, TPcm &out) { return Read(bytes.constData(), std::size_t(bytes.size()), out); }

// 16-bit PCM, mono, at the mixing rate.
QByteArray Write(const TPcm &samples);
// The 44-byte header of 16-bit PCM with that many samples; `rate` and `channels` as given.
QByteArray Header(std::size_t frames, int rate, int channels);
} // namespace ZZWave

// A float sample as a 16-bit one, clipped.
int16_t ToInt16(float sample);
