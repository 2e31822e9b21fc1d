// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The sound entries 0 ... 26 and which entry each sound event plays at each level.
namespace ZZSoundTables
{
constexpr int kEntries = 27;
constexpr int kEvents = 26;
// Entries of the program's own sounds, and the one that plays the system alert.
constexpr int kFehler = 1, kKarte = 2, kSystemAlert = 26;
// The event after which the farewell is given time to be heard.
constexpr int kFarewellEvent = 25;

struct TSoundEntry {
    const char16_t *SoundName; // resource name (may hold placeholders); null for none
    const char16_t *Phrase;    // spoken text (may hold placeholders); null for none
};
const TSoundEntry &Entry(int entry);

// Entry played for event 1 ... 26 at level 1 ... 4; 0 for nothing (also outside the ranges).
int EntryFor(int event, int level);
} // namespace ZZSoundTables
