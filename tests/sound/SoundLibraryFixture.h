// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sound libraries made on the spot: a tone of its own for every entry of the sound table, as a
// WAVE library under the sound names and as an MPEG2L3 library (encoded with lame) under the
// folded names.

#include "SoundTestSupport.h"
#include "resources/ZibLibTestSupport.h"
#include "sound/SoundTables.h"

#include <QProcess>

// The tone that stands for a sound entry: a frequency of its own.
inline TPcm EntryTone(int entry)
{
    return Tone(300 + 37 * entry, 0.08);
}

// MPEG audio layer III bytes of the samples: mono at 32 kbit/s and 22,050 Hz (MPEG-2) unless
// told otherwise; kbits and kHz as lame takes them.
inline QByteArray EncodeMp3(const TPcm &samples, int kbits = 32, const QString &kHz = QStringLiteral("22.05"))
{
    QProcess lame;
    lame.start(QStringLiteral(ZZ_LAME), {QStringLiteral("--quiet"), QStringLiteral("-b"), QString::number(kbits),
                                         QStringLiteral("-m"), QStringLiteral("m"), QStringLiteral("--resample"), kHz,
                                         QStringLiteral("-"), QStringLiteral("-")});
    lame.write(ZZWave::Write(samples));
    lame.closeWriteChannel();
    lame.waitForFinished(20000);
    return lame.readAllStandardOutput();
}

inline void WriteWaveLibrary(const TLibraryFolder &folder, const QString &file)
{
    TZzlWriter writer;
    writer.AddString(3, QStringLiteral("SOUNDDLL,WAVE,Töne"));
    for (int entry = 3; entry <= 25; ++entry)
        writer.AddEntry(QStringLiteral("WAVE/%1.wav").arg(QString::fromUtf16(ZZSoundTables::Entry(entry).SoundName)),
                        ZZWave::Write(EntryTone(entry)));
    folder.Write(file, writer);
}
