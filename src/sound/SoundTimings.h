// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long sounds hold the table, in one place.
namespace ZZSoundTimings
{

// The greeting is spoken this long after start, in the background: the
// start-up picture is up meanwhile and the first frame of the table is not
// held back for it.
constexpr int kGreetingDelayMs = 500;

// After the spoken farewell the program pauses this long, so that it is heard
// before the window goes.
constexpr int kFarewellPauseMs = 2000;

// A sound waited for to its end is given this much longer than it lasts
// before the wait gives up, in case the device falls behind; a stalled device
// never hangs the table.
constexpr int kWaitMarginMs = 500;

// The longest any waited sound holds the table, whatever a library holds.
// The sounds of an ordinary library last a second or two (the longest phrase
// of the shipped ones, "ich sag besser nix", 1.4 s); a longer sound plays on
// in the background after the wait, but nobody sits in front of a frozen
// window for its length.
constexpr int kLongestWaitMs = 5000;

} // namespace ZZSoundTimings
