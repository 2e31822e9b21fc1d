// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundPcm.h"

// The program's own short sounds, computed once: "KARTE" (a card laid down), "FEHLER" (a refused
// move) and the system alert that stands in for the desktop's notification sound.
namespace ZZOwnSounds
{
const TPcm &Karte();
const TPcm &Fehler();
const TPcm &Alert();
} // namespace ZZOwnSounds
