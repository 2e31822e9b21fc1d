// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The sounds of a sound library spoken by the speech engine: every entry of the sound table as a
// file of DIR named by the sound, ready for "zibzib-lib sounds --folder DIR". A WAVE library
// gets the sound names as they are (the suits spoken by their usual names); a compressed one
// gets, for the suit and picture entries, every name the general options offer, since it is
// looked up by the name in force. MP3 files are encoded by `encoder` (lame) at 32 kbit/s,
// MPEG-2 at 22,050 Hz, the rate the program's wait estimate assumes.
// Returns the number of files; TBadInput without the speech engine or a working encoder.
int WritePhraseSounds(const QString &type, const QString &encoder, const QString &folder);
