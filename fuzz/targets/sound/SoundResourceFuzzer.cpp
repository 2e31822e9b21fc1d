// SPDX-License-Identifier: GPL-3.0-or-later
// A sound resource as a library holds it: the first byte says how it is read ('W' WAV, anything
// else MP3), the rest is the resource. Whatever comes out must be bounded.
#include "sound/TResMP3Player.h"
#include "sound/WaveFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray resource(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    TPcm samples;
    if (data[0] == 'W')
        ZZWave::Read(resource, samples);
    else
        TResMP3Player::Decode(resource, samples);
    if (samples.size() > ZZAudio::kMaxSamples + 2)
        std::abort();
    return 0;
}
