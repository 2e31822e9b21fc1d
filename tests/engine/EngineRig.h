// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/HeadlessTable.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"

// An engine on a headless table with option owners and a generator of its own.
struct EngineRig {
    TDlgRegeln regeln;
    TDlgWertung wertung;
    TDlgTeilnehmer teilnehmer;
    TDlgAllgemein allgemein;
    ZZRandom random;
    HeadlessTable table;
    TZZEngine engine{table, regeln, wertung, teilnehmer, allgemein, random};
};
