// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundTables.h"

namespace ZZSoundTables
{
namespace
{
const TSoundEntry kTable[kEntries] = {
    {nullptr, nullptr},
    {u"Fehler", nullptr},
    {u"Karte", nullptr},
    {u"#KA#", u"#KA#"},
    {u"#HE#", u"#HE#"},
    {u"#PI#", u"#PI#"},
    {u"#KR#", u"#KR#"},
    {u"Ziehen", u"ziehen"},
    {u"Ziehen2", u"noch eine"},
    {u"Ziehen3", u"und noch eine"},
    {u"Ziehen4", u"eine hab ich noch"},
    {u"Ziehen5", u"ich sag besser nix"},
    {u"Aussetz", u"aussetzen"},
    {u"AussetW", u"ich nicht"},
    {u"AussetNW", u"och"},
    {u"Neun", u"und?"},
    {u"#D#", u"#D#"},
    {u"Runde", u"Runde"},
    {u"Gewonnen", u"gratuliere"},
    {u"Verloren", u"schade auch"},
    {u"Bedienen", u"bedienen!"},
    {u"GehtNich", u"Das geht nicht!"},
    {u"NichDran", u"Du bist nicht dran!"},
    {u"Zib", u"Zib"},
    {u"ZibZib", u"Zib Zib"},
    {u"Ende", u"und tschüß"},
    {nullptr, nullptr}, // the system alert
};

// For each event, the entry at levels 1 ... 4; E stands for the event's own entry.
constexpr int E = -1;
const int kEventTable[kEvents + 1][4] = {
    {0, 0, 0, 0},   // (no event 0)
    {26, 1, 1, 1},  // 1 Fehler
    {2, 2, 2, 2},   // 2 Karte
    {0, 0, E, E},   // 3 #KA#
    {0, 0, E, E},   // 4 #HE#
    {0, 0, E, E},   // 5 #PI#
    {0, 0, E, E},   // 6 #KR#
    {0, 0, 7, 7},   // 7 Ziehen
    {0, 0, 7, E},   // 8 Ziehen2
    {0, 0, 7, E},   // 9 Ziehen3
    {0, 0, 7, E},   // 10 Ziehen4
    {0, 0, 0, E},   // 11 Ziehen5
    {0, 0, 0, E},   // 12 Aussetz
    {0, 0, 0, E},   // 13 AussetW
    {0, 0, 0, E},   // 14 AussetNW
    {0, 0, 0, E},   // 15 Neun
    {0, 0, 0, E},   // 16 #D#
    {0, 0, 17, 17}, // 17 Runde
    {0, 0, 0, E},   // 18 Gewonnen
    {0, 0, 0, E},   // 19 Verloren
    {26, E, E, E},  // 20 Bedienen
    {26, E, E, E},  // 21 GehtNich
    {26, E, E, E},  // 22 NichDran
    {0, 0, E, E},   // 23 Zib
    {0, 0, E, E},   // 24 ZibZib
    {0, 0, 0, 25},  // 25 Ende
    {0, 0, 0, 0},   // 26
};
} // namespace

const TSoundEntry &Entry(int entry)
{
    return kTable[entry >= 0 && entry < kEntries ? entry : 0];
}

int EntryFor(int event, int level)
{
    if (event < 1 || event > kEvents || level < 1 || level > 4)
        return 0;
    const int n = kEventTable[event][level - 1];
    return n == E ? event : n;
}
} // namespace ZZSoundTables
