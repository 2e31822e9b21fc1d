// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhraseSounds.h"

#include "LibraryMaker.h"
#include "options/TDlgAllgemein.h"
#include "sound/SoundTables.h"
#include "sound/TZZSpeech.h"
#include "sound/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace
{
// Speaks the entries of the sound table through the speech engine and writes each as a .wav or
// .mp3 file. WritePhraseSounds checks its arguments and the engine first, then collects pairs of
// file name and spoken text, and only then renders and writes them one after the other. NamesOf
// widens a placeholder entry into several names for the compressed types, and Encode pipes one
// rendered wave through the external encoder. A failure midway leaves the files already written in
// the folder.
QByteArray Encode(const QString &encoder, const QByteArray &wave, const QString &what)
{
    QProcess lame;
    lame.start(encoder, {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("32"), QStringLiteral("-m"),
                         QStringLiteral("m"), QStringLiteral("--resample"), QStringLiteral("22.05"),
                         QStringLiteral("-"), QStringLiteral("-")});
    if (!lame.waitForStarted(10000))
        throw TBadInput(QStringLiteral("%1 does not start").arg(encoder));
    lame.write(wave);
    // Closing the channel tells the encoder that its input has ended; otherwise it would wait for
    // more until the 60 seconds below run out.
    lame.closeWriteChannel();
    if (!lame.waitForFinished(60000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0)
        throw TBadInput(QStringLiteral("%1 failed on %2").arg(encoder, what));
    return lame.readAllStandardOutput();
}

// Every name the general options offer for the placeholder of a suit or the Dame.
QStringList NamesOf(const QString &placeholder)
{
    QStringList names;
    for (int kind = 0; kind <= 1; ++kind) {
        for (int suit = 1; suit <= 4; ++suit)
            if (placeholder == QStringList{u"#KA#"_qs, u"#HE#"_qs, u"#PI#"_qs, u"#KR#"_qs}[suit - 1])
                names += TDlgAllgemein::SuitNameListForKind(kind, suit).split(u',');
        if (placeholder == u"#D#"_qs)
            names += TDlgAllgemein::PictureName(kind, 6);
    }
    // Both kinds may offer the same name, and a repeated name would render and write the same file
    // twice.
    names.removeDuplicates();
    return names;
}
} // namespace

int WritePhraseSounds(const QString &type, const QString &encoder, const QString &folder)
{
    const bool wave = type == QLatin1String("WAVE");
    if (!wave && type != QLatin1String("MPEG2L3") && type != QLatin1String("MPG3"))
        throw TBadInput(QStringLiteral("--type must be WAVE, MPEG2L3 or MPG3"));
    if (!wave && encoder.isEmpty())
        throw TBadInput(QStringLiteral("a compressed library needs --encoder LAME"));
    if (!QDir().mkpath(folder))
        throw TBadInput(QStringLiteral("%1: cannot make the folder").arg(folder));
    TZZSpeech speech(nullptr);
    if (!speech.Create())
        throw TBadInput(QStringLiteral("espeak-ng with a German voice is not installed"));

    // (file name, spoken text)
    QList<std::pair<QString, QString>> sounds;
    const TDlgAllgemein usualNames;
    for (int entry = 3; entry <= 25; ++entry) {
        const ZZSoundTables::TSoundEntry &e = ZZSoundTables::Entry(entry);
        const QString name = QString::fromUtf16(e.SoundName), phrase = QString::fromUtf16(e.Phrase);
        // A WAVE library keeps a name like #HE# as the file name and speaks its usual name. A
        // compressed one leaves this branch and adds one sound for each name that NamesOf finds.
        if (wave || !name.startsWith(u'#')) {
            sounds.append({name, usualNames.SubstituteNames(phrase, false)});
            continue;
        }
        for (const QString &spoken : NamesOf(name))
            sounds.append({spoken, spoken});
    }
    for (const auto &[name, text] : sounds) {
        const TPcm samples = speech.Render(text + u' ');
        if (samples.empty())
            throw TBadInput(QStringLiteral("the speech engine said nothing for \"%1\"").arg(text));
        const QByteArray bytes = wave ? ZZWave::Write(samples) : Encode(encoder, ZZWave::Write(samples), name);
        QFile file(QDir(folder).filePath(name + (wave ? u".wav"_qs : u".mp3"_qs)));
        // A short write counts as a failure too. It is no TBadInput, so main ends with status 1
        // instead of 2.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error(QStringLiteral("%1: cannot write").arg(file.fileName()).toStdString());
    }
    return int(sounds.size());
}
