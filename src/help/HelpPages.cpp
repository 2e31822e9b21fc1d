// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpPages.h"

#include "platform/HelpRequest.h"

#include <QDir>

// Finds the HTML page for a help context number and builds the URL under which a text browser can
// load it. Lookups search one static table, and every page URL is built on Folder(), which
// registers the compiled-in resources first, so a caller needs no set-up step.
static void InitHelpResources()
{
    // The pages sit in a static library; without this the linker may drop them.
    static const bool done = [] {
        // Q_INIT_RESOURCE must not be used inside a namespace, so this function stands ahead of
        // HelpPages.
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)done;
}

namespace HelpPages
{

const std::vector<ContextPage> &Contexts()
{
    using namespace HelpContext;
    static const std::vector<ContextPage> table = {
        {HilfeVerwenden, "hilfe.html"},
        {Inhalt, "index.html"},
        {Farbe, "zug.html#farbe"},
        {Sofort, "zug.html#sofort"},
        {Tisch, "tisch.html"},
        {KartenFehlen, "kartenbilder.html#fehlen"},
        {Debug, "debug.html"},
        {Starten, "starten.html"},
        {Netz, "netzwerk.html"},
        {Chat, "netzwerk.html#chat"},
        {Bestenliste, "ergebnisse.html#bestenliste"},
        {Zwischenstand, "ergebnisse.html#zwischenergebnis"},
        {Statistik, "ergebnisse.html#statistik"},
        {Teilnehmer, "teilnehmer.html"},
        {Wertung, "wertung.html"},
        {Regeln, "regeln.html"},
        {Allgemein, "allgemein.html"},
        {Deckblatt, "kartenbilder.html#deckblatt"},
        {Sprecher, "ton.html#sprache"},
        {Info, "info.html"},
    };
    return table;
}

QString Folder()
{
    InitHelpResources();
    return QStringLiteral(":/zibzib/help");
}

QUrl UrlOfPage(const QString &file)
{
    // "zug.html#farbe" becomes "qrc:/zibzib/help/zug.html#farbe"; QUrl splits off the part after #
    // as the anchor.
    return QUrl(QStringLiteral("qrc") + Folder() + QLatin1Char('/') + file);
}

bool HasOwnPage(int context)
{
    for (const ContextPage &entry : Contexts())
        if (entry.context == context)
            return true;
    return false;
}

QUrl UrlOf(int context)
{
    const ContextPage *best = nullptr;
    for (const ContextPage &entry : Contexts()) {
        if (entry.context == context)
            return UrlOfPage(QLatin1String(entry.page));
        // Keeps the highest context below the wanted one, whatever the table order. With entries
        // 310 and 320, context 325 would open the page of 320, while 305 would find none.
        if (entry.context / 100 == context / 100 && entry.context < context
            && (!best || entry.context > best->context))
            best = &entry;
    }
    return UrlOfPage(QLatin1String(best ? best->page : "index.html"));
}

QStringList PageFiles()
{
    return QDir(Folder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

} // namespace HelpPages
