// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

// Asking for help by context number, from any window of any folder. The
// windows below the table only name their context; the help window (which
// sits above them) registers itself as the viewer and serves every request.
// Without a viewer (tests of a single dialog, tools) requests do nothing.
// The help context numbers of the windows. Windows that had none of their
// own get a free number beside their neighbours.
namespace HelpContext
{
inline constexpr int HilfeVerwenden = 1; // the page about the help window itself
inline constexpr int Inhalt = 1000;
inline constexpr int Farbe = 1021;       // "Welche Farbe jetzt?"
inline constexpr int Sofort = 1022;      // "Karte paßt!"
inline constexpr int Tisch = 1030;       // the main window, "Löschen"
inline constexpr int KartenFehlen = 1033;
inline constexpr int Debug = 1040;
inline constexpr int Starten = 1110;
inline constexpr int Netz = 1111;        // "Start des Netzwerkspiels"
inline constexpr int Chat = 1112;
inline constexpr int Bestenliste = 1130;
inline constexpr int Zwischenstand = 1131;
inline constexpr int Statistik = 1132;
inline constexpr int Teilnehmer = 1210;
inline constexpr int Wertung = 1220;
inline constexpr int Regeln = 1230;
inline constexpr int Allgemein = 1250;
inline constexpr int Deckblatt = 1251;   // "Deckblatt aussuchen"
inline constexpr int Sprecher = 1252;    // the voice dialog
inline constexpr int Info = 1330;
} // namespace HelpContext

namespace HelpRequest
{

// What serves the requests: the help window.
class Viewer
{
public:
    virtual ~Viewer() = default;
    virtual void ShowContext(int context) = 0;
    virtual void CloseHelp() = 0;
};

// Installs the viewer and, on the first call, the application-wide F1 key.
// nullptr switches help off again.
void SetViewer(Viewer *viewer);
bool HasViewer();

// Opens the help at context.
void Show(int context);
// Closes the help window (when the program ends).
void Close();

// F1 anywhere in window (and in the dialogs it opens that have no context of
// their own) opens context.
void Attach(QWidget *window, int context);
// The window's "Hilfe" button.
void AttachButton(QAbstractButton *button, int context);
// F1 on this menu entry while it is highlighted.
void AttachAction(QAction *action, int context);

// The context F1 opens for object: its own, else that of the nearest parent
// that has one; 0 when none has.
int ContextOf(const QObject *object);

} // namespace HelpRequest
