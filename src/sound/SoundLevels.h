// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// How loud the program's sounds are, in one place (dB against full scale). Card games on the
// desktop keep their sounds' peaks between -14 and -30 dBFS, well below the level of music and
// speech in other programs, so that a table that comments every move is not tiring to sit at.
namespace ZZSoundLevels
{

// The card sound: a short transient, heard on every move.
constexpr double kKartePeakDb = -16;
// The error sound: two steady tones, denser than the card's click, so their peak sits lower.
constexpr double kFehlerPeakDb = -20;
// The system alert: a chime.
constexpr double kAlertPeakDb = -18;
// The speech engine synthesises close to full scale (peaks of 0 ... -8 dBFS); this gain brings
// speech and the sound libraries made from it into the range of the card sounds.
constexpr double kSpeechGainDb = -15;
// The mixer's limit: the sum of its voices never passes it.
constexpr double kLimitDb = -1;

inline float Gain(double db)
{
    return float(std::pow(10.0, db / 20));
}

} // namespace ZZSoundLevels
