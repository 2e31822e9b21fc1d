// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramCommandLine.h"

#include <QCommandLineParser>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// The switches of the original program, exactly as written.
const QStringList kSwitches = {QStringLiteral("/DEBUG"), QStringLiteral("/INET")};

// Options that QApplication itself reads; they stay allowed.
const char *const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                       "geometry", "qwindowgeometry", "title", "qwindowtitle", "icon",
                                       "qwindowicon", "name", "session", "style", "stylesheet", "qmljsdebugger"};
// These take no value. Listed among the value options, one of them would swallow the argument
// after it.
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString Quoted(const QString &text)
{
    // Control characters from a terminal are shown, not executed.
    QString shown;
    for (const QChar c : text)
        shown += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                     : QString(c);
    return QStringLiteral("„") + shown + QStringLiteral("“");
}

// The caller fills in its own placeholder before this one is replaced, so a "%1" typed by the user
// stays as it is in the message.
QString Refusal(const QString &what)
{
    return QStringLiteral("zibzib: %1\n„zibzib --help“ zeigt, was der Aufruf kennt.\n").arg(what);
}

} // namespace

QString ProgramCommandLine::HelpText()
{
    return QStringLiteral(
        "Usage: zibzib [OPTION]... [/DEBUG] [/INET]\n"
        "Zib Zib, das traditionelle deutsche Ablegespiel mit 32 Karten, für zwei bis vier Spieler:\n"
        "Sie selbst, Computerspieler der Stärken „Einfach“ und „Taktisch“ oder Mitspieler an\n"
        "anderen Rechnern im Netzwerk. Bedienung und Hilfe (F1) sind deutsch.\n"
        "\n"
        "  -h, --help     zeigt diese Hilfe und endet\n"
        "  -v, --version  zeigt die Version und endet\n"
        "  /DEBUG         zeigt im Menü „Hilfe“ den Eintrag „Debug“ mit dem Protokoll der\n"
        "                 Computerspieler\n"
        "  /INET          zeigt im Wartefenster des Netzwerkspiels die Sendepause (0 bis 30 ms)\n"
        "\n"
        "Die Optionen von Qt (-platform, -display, -style …) gelten wie bei jedem Qt-Programm.\n"
        "Das Spiel braucht eine grafische Oberfläche (X11 oder Wayland).\n"
        "\n"
        "Einstellungen: ~/.config/zibzib (eigene), /var/lib/zibzib (Bestenliste und Serverliste\n"
        "aller Mitglieder der Gruppe zibzib). Bibliotheken: ~/.local/share/zibzib/libraries.\n"
        "Netzwerkspiele laufen über TCP, Port 9799, wenn in den Optionen nichts anderes steht.\n");
}

// The checks run in a fixed order: parse errors, help, version, then the remaining words. So
// "--help foo" prints the help, while "--help --foo" is refused. The first list element is taken
// as the program name and is not checked.
ProgramCommandLine ProgramCommandLine::Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Without this mode "-platform" would be read as the bundled letters p, l, a and so on, and be
    // refused. Single letters such as "-h" still work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Registered only so that the parser accepts them and takes the following word as their value.
    // "-platform xcb" would otherwise leave "xcb" as a positional argument. The values are not
    // read here.
    for (const char *name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    ProgramCommandLine line;
    // parse() only reports failure, whereas process() would print and end the program itself. It
    // fails for an unknown option or a missing value, and an empty list of unknown names means the
    // latter.
    if (!parser.parse(arguments)) {
        line.action = Action::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        line.text = unknown.isEmpty()
                        ? Refusal(QStringLiteral("Der Aufruf ist unvollständig: einer Option fehlt ihr Wert."))
                        : Refusal(QStringLiteral("Die Option %1 gibt es nicht.")
                                      .arg(Quoted((unknown.first().size() == 1 ? QStringLiteral("-")
                                                                                 : QStringLiteral("--")) +
                                                  unknown.first())));
        return line;
    }
    if (parser.isSet(help)) {
        line.action = Action::Help;
        line.text = HelpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = Action::Version;
        line.text = QStringLiteral("zibzib " ZZ_VERSION "\n");
        return line;
    }
    // The comparison is exact, so "/debug" in small letters is refused. An accepted switch leaves
    // no trace in the result; the first unknown word ends the check.
    for (const QString &argument : parser.positionalArguments()) {
        if (!kSwitches.contains(argument)) {
            line.action = Action::Refuse;
            line.text = Refusal(QStringLiteral("Mit %1 kann das Spiel nichts anfangen.").arg(Quoted(argument)));
            return line;
        }
    }
    // Nothing was refused or asked for, so the action is still Run and the text empty.
    return line;
}

namespace {

// Whether a server listens on the abstract socket name `path` (which has no file).
bool AbstractSocketAnswers(const char *path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Zeroing the structure also supplies the zero byte in front of the name, since the copy below
    // starts at index 1.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t length = std::strlen(path);
    // Room is needed for the leading zero and one spare byte. With the 108 bytes of sun_path on
    // Linux, the longest name accepted has 106 characters.
    if (length + 2 > sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    // An abstract name starts with a zero byte.
    std::memcpy(address.sun_path + 1, path, length);
    // In an abstract name every byte within the given size counts, so trailing zeros would make it
    // a different name. For the 17 characters of "/tmp/.X11-unix/X0" the size is 2 + 1 + 17 = 20.
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + length + 1);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), size) == 0;
    ::close(fd);
    return ok;
}

// ":0", ":0.0", "unix:0" name the local X server; anything with a host is remote.
bool XDisplayAnswers(const QString &display)
{
    QString rest = display;
    // Cuts only the four letters and keeps the colon, so "unix:0" goes on as ":0".
    if (rest.startsWith(QStringLiteral("unix:")))
        rest = rest.mid(4);
    if (!rest.startsWith(QLatin1Char(':')))
        return true;
    // Drops the screen number: ":0.0" becomes "0", and ":1" becomes "1".
    const QString number = rest.mid(1).section(QLatin1Char('.'), 0, 0);
    bool digits = !number.isEmpty();
    // isDigit() also accepts the digits of other scripts, hence the limit to ASCII. The number
    // goes into a file path below, and this keeps slashes and dots out of it. A bare ":" has no
    // number and counts as unreachable.
    for (const QChar c : number)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits)
        return false;
    const QByteArray path = "/tmp/.X11-unix/X" + number.toLatin1();
    // The server's socket file is enough: a connection that says nothing would
    // hold the real one up (measured 30 ms at every start). Only without the
    // file is the abstract name, which has none, tried.
    struct stat info;
    if (::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode))
        return true;
    return AbstractSocketAnswers(path.constData());
}

} // namespace

// The cheap answers come first: an explicit platform or a Wayland display is accepted without a
// test, and only then is DISPLAY looked at. It must be usable before a QApplication exists, so it
// reads just the arguments and the environment.
bool DisplayReachable(const QStringList &arguments)
{
    // A chosen platform such as "offscreen" may need no display at all, so DISPLAY must not decide
    // then. Variables that are set but empty count as not set.
    if (arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform")) ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return false;
    return XDisplayAnswers(display);
}

QString NoDisplayText()
{
    return QStringLiteral(
        "zibzib: Das Spiel braucht eine grafische Oberfläche, hier ist keine erreichbar.\n"
        "Starten Sie es in einer Desktop-Sitzung aus dem Menü (Spiele → Zib Zib) oder dort in einem\n"
        "Terminal mit „zibzib“. Über SSH geht es mit „ssh -X“; ohne Bildschirm auf einem virtuellen\n"
        "mit „xvfb-run -a zibzib“ (Paket xvfb).\n");
}
