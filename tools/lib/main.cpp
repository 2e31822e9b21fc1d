// SPDX-License-Identifier: GPL-3.0-or-later
// zibzib-lib: makes card, deck and sound library containers (.zzl) and shows what one holds.

#include "LibraryMaker.h"
#include "PhraseSounds.h"

#include "../ToolText.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace
{
// Runs one command per call, chosen by the first argument. main carries out --list, --sheet and
// phrases itself; cards, decks and sounds become a Kind that goes through ParseMakeArguments into
// MakeLibrary. Refusals and failures travel as exceptions to the end of main, where Fail prints
// them and the exception type decides the exit status.
const char Usage[] =
    "Usage: zibzib-lib cards  --title TITLE --type 0|1 (--svg DECK | --folder DIR) OUT.zzl\n"
    "  or:  zibzib-lib decks  --title TITLE [--folder DIR] [--svg DECK]... [--drawn N] [--preview PICTURE] OUT.zzl\n"
    "  or:  zibzib-lib sounds --title TITLE --type WAVE|MPEG2L3|MPG3 --folder DIR OUT.zzl\n"
    "  or:  zibzib-lib phrases --type WAVE|MPEG2L3|MPG3 [--encoder LAME] DIR\n"
    "  or:  zibzib-lib --list FILE.zzl\n"
    "  or:  zibzib-lib --sheet OUT.png [--ratio R] [FILE.zzl]\n"
    "Makes and inspects the card, deck and sound libraries (.zzl) of Zib Zib.\n"
    "\n"
    "cards: type 0 French suits, 1 German suits; DECK is an SVG deck file or the name of an\n"
    "installed deck (xskat-german); DIR holds 1.png ... 52.png (71 x 96, optional 1@2x.png ...).\n"
    "\n"
    "decks: backs from DIR in name order, then N backs of our own drawing, then the back of each\n"
    "DECK; the preview strip (249 x 65) is PICTURE, vorschau.png of DIR, or made from the first\n"
    "backs.\n"
    "\n"
    "sounds: every .wav (WAVE) or .mp3 (MPEG2L3, MPG3) file of DIR, named by its file name.\n"
    "\n"
    "phrases: every sound of the sound table spoken by espeak-ng into DIR, for\n"
    "\"sounds --folder DIR\"; compressed ones encoded with the lame program LAME.\n"
    "\n"
    "--sheet renders every face and back of the library (the standard library without FILE).\n";

// Puts the program name before the first line only and hands the status back, so that main can
// report and return in one statement.
int Fail(const QString &message, int status)
{
    // The message may quote a path, a title or a string from a library; a
    // usage text may follow it on lines of their own.
    const QStringList lines = message.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
        ToolText::PrintLine(i == 0 ? QStringLiteral("zibzib-lib: ") + lines[i] : lines[i], stderr);
    return status;
}

// A ratio in plain digits with at most one decimal point ("2", "1.5").
bool PlainRatio(const QString &text, qreal &ratio)
{
    // Accepts "2", "1.5" and "004", but not ".5", "1e3", "-1" or "nan". Only the form is checked
    // here; the caller checks the range.
    static const QRegularExpression kForm(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,6})?$"));
    if (!kForm.match(text).hasMatch())
        return false;
    // Reached only for a good form, so a refused text leaves the caller's ratio as it was.
    ratio = text.toDouble();
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    // Pictures are only drawn into memory; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this line, because the constructor picks the
    // platform plugin.
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        // A call without arguments is an error: the usage goes to stderr and the status is 2.
        // Asking for --help is a success on stdout.
        std::fputs(Usage, arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 2 : 0;
    }
    try {
        const QString command = arguments.takeFirst();
        if (command == QLatin1String("--list")) {
            if (arguments.size() != 1)
                throw TBadInput(QStringLiteral("--list takes one file"));
            QTextStream(stdout) << ListLibrary(arguments.first());
            return 0;
        }
        if (command == QLatin1String("--sheet")) {
            if (arguments.isEmpty())
                throw TBadInput(QStringLiteral("--sheet needs an output file"));
            const QString output = arguments.takeFirst();
            qreal ratio = 1;
            // The ratio is looked for only directly after the output file. For "--sheet a.png
            // --ratio 2 b.zzl" the list is now --ratio, 2, b.zzl; cutting two entries leaves the
            // library alone, and without --ratio the ratio stays 1.
            if (arguments.size() >= 2 && arguments.first() == QLatin1String("--ratio")) {
                // NaN passes any comparison; it must not reach the rounding.
                if (!PlainRatio(arguments.at(1), ratio) || !std::isfinite(ratio) || ratio < 0.5 || ratio > 4)
                    throw TBadInput(QStringLiteral("--ratio takes a number from 0.5 to 4"));
                arguments = arguments.mid(2);
            }
            if (arguments.size() > 1)
                throw TBadInput(QStringLiteral("--sheet takes at most one library"));
            // value(0) gives an empty string when no library was named, which WriteContactSheet
            // takes as the standard library.
            WriteContactSheet(arguments.value(0), ratio, output);
            return 0;
        }
        if (command == QLatin1String("phrases")) {
            QString type, encoder, folder;
            for (qsizetype i = 0; i < arguments.size(); ++i) {
                const QString &argument = arguments[i];
                // An option without a usable value falls through to the last branch, since its
                // leading "--" also keeps it from being the folder. The first plain word becomes
                // the folder and a second one is refused: "--type WAVE out" gives type WAVE and
                // folder out.
                if ((argument == QLatin1String("--type") || argument == QLatin1String("--encoder")) &&
                    i + 1 < arguments.size() && !ToolText::LooksLikeOption(arguments[i + 1]))
                    (argument == QLatin1String("--type") ? type : encoder) = arguments[++i];
                else if (!argument.startsWith(QLatin1String("--")) && folder.isEmpty())
                    folder = argument;
                else
                    throw TBadInput(QStringLiteral("phrases: unexpected %1").arg(argument));
            }
            // Only the folder is checked here. A missing type stays empty and is refused by
            // WritePhraseSounds, as is a missing encoder for a compressed type.
            if (folder.isEmpty())
                throw TBadInput(QStringLiteral("phrases needs an output folder"));
            QTextStream(stdout) << ToolText::Escaped(folder) << ": " << WritePhraseSounds(type, encoder, folder)
                                << " sounds\n";
            return 0;
        }
        using Kind = TLibraryRequest::Kind;
        Kind kind;
        if (command == QLatin1String("cards"))
            kind = Kind::Cards;
        else if (command == QLatin1String("decks"))
            kind = Kind::Decks;
        else if (command == QLatin1String("sounds"))
            kind = Kind::Sounds;
        else
            throw TBadInput(QStringLiteral("unknown command %1\n%2").arg(command, QLatin1String(Usage)));
        // Both inner calls throw when they refuse or fail, so the summary appears only after the
        // container was built.
        ToolText::PrintLine(MakeLibrary(ParseMakeArguments(kind, arguments)));
        return 0;
    } catch (const TBadInput &bad) {
        return Fail(QString::fromStdString(bad.what()), 2);
    } catch (const std::exception &failure) {
        // TBadInput is a std::exception as well, so its handler has to stand before this one; the
        // other way round, bad input would end with 1 instead of 2.
        return Fail(QString::fromStdString(failure.what()), 1);
    }
}
