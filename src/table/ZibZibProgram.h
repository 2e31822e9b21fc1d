// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TZZDebugLog.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgBeste.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "options/MatchStatistics.h"
#include "options/TableOptions.h"
#include "cards/CardFaces.h"
#include "table/TFormMain.h"

#include <QStringList>

#include <memory>
#include <optional>

class TCardDrawing;
class HelpViewer;
class TZZHelpWindow;
class TZZRegistry;
class TZZSound;
struct TZibLibraries;

// The whole program: the modules, the option owners and the windows, created
// in the start-up order and living until the end.
class ZibZibProgram
{
public:
    explicit ZibZibProgram(const QStringList &arguments, TCardFaces::Options faces = {});
    ~ZibZibProgram();

    // Creates the windows in their order, shows the start-up picture and the
    // table, and starts the start-up picture's timer.
    void Start();

    TFormMain &Main() { return *main_; }
    const TFormMainWindows &Windows() const { return windows_; }
    TDlgRegeln &Regeln() { return regeln_; }
    TDlgWertung &Wertung() { return wertung_; }
    TDlgTeilnehmer &Teilnehmer() { return teilnehmer_; }
    TDlgAllgemein &Allgemein() { return allgemein_; }
    TableOptions &Tisch() { return tisch_; }
    MatchStatistics &Statistik() { return statistik_; }
    TCardDrawing &Drawing() { return *drawing_; }
    TZibLibraries &Libraries() { return *libraries_; }
    TZZRegistry &Store() { return store_; }
    TDlgBeste &Beste() { return beste_; }
    TZZSound &Sound() { return *sound_; }
    // The help window (made now if no request made it yet).
    TZZHelpWindow &Help();

private:
    // "Ausprobieren" of the rules dialog: trial games of the rules shown with
    // the seats and scoring in force.
    std::optional<TDlgRegelnWindow::TrialVerdict> TryRules(QWidget *parent, const RuleSet &rules);

    QStringList arguments_;
    TZZRegistry &store_;
    std::unique_ptr<TCardDrawing> drawing_;
    std::unique_ptr<TZibLibraries> libraries_;
    std::unique_ptr<HelpViewer> help_;
    TDlgRegeln regeln_;
    TDlgWertung wertung_;
    TDlgTeilnehmer teilnehmer_;
    TDlgAllgemein allgemein_;
    TableOptions tisch_;
    MatchStatistics statistik_;
    TDlgBeste beste_;
    TZZDebugLog debugLog_;
    // Before the main window: the farewell is played while the main window closes.
    std::unique_ptr<TZZSound> sound_;
    std::unique_ptr<TFormMain> main_;
    TFormMainWindows windows_;
};
