#include "table/ZibZibProgram.h"

#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgTeilnehmerWindow.h"
#include "options/TDlgWertungWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "options/TZZRegistry.h"
#include "platform/ZZRandom.h"
#include "players/TDlgDebugWindow.h"
#include "cards/CardDrawing.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "cards/ZibLibDecks.h"

#include <QGuiApplication>
#include <QScreen>

ZibZibProgram::ZibZibProgram(const QStringList &arguments, TCardFaces::Options faces)
    : arguments_(arguments), store_(SettingsStore())
{
    // The modules come before any window: settings store, card drawing, library lists.
    drawing_ = std::make_unique<TCardDrawing>(std::move(faces));
    drawing_->SetPixelRatio(qApp->devicePixelRatio());
    libraries_ = std::make_unique<TZibLibraries>(*drawing_);
    libraries_->ScanLibraries();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kel's Zib Zib"));
}

ZibZibProgram::~ZibZibProgram()
{
    // The windows are children of the main window and go with it.
    main_.reset();
}

void ZibZibProgram::Start()
{
    TFormMainParts parts;
    parts.regeln = &regeln_;
    parts.wertung = &wertung_;
    parts.teilnehmer = &teilnehmer_;
    parts.allgemein = &allgemein_;
    parts.random = &ZZRandom::Instance();
    parts.drawing = drawing_.get();
    parts.debugLog = &debugLog_;
    parts.beste = &beste_;
    parts.store = &store_;
    main_ = std::make_unique<TFormMain>(parts);
    main_->Arguments = arguments_;
    QWidget *owner = main_.get();

    windows_.info = new TDlgInfo(owner);
    windows_.info->ShowSplash();
    windows_.debug = new TDlgDebugWindow(debugLog_, owner);

    allgemein_.Create(store_, TDlgAllgemeinWindow::TitlesOf(*libraries_), false);
    windows_.allgemein = new TDlgAllgemeinWindow(allgemein_, *libraries_, *drawing_, store_, owner);
    windows_.allgemein->Create();

    teilnehmer_.Create(store_);
    windows_.teilnehmer = new TDlgTeilnehmerWindow(teilnehmer_, store_, owner);
    for (int seat = 1; seat <= 4; ++seat)
        windows_.teilnehmer->LoadPicture(seat, teilnehmer_.PictureFile(seat), true);
    windows_.neu = new TDlgNeu(store_, owner);
    wertung_.Create(store_);
    windows_.wertung = new TDlgWertungWindow(wertung_, allgemein_, store_, owner);
    regeln_.Create(store_);
    windows_.regeln = new TDlgRegelnWindow(regeln_, allgemein_, store_, owner);
    windows_.farbe = new TDlgFarbeWindow(owner);
    windows_.sofort = new TDlgSofortWindow(owner);
    windows_.zwischenstand = new TDlgZwischenstandWindow(owner);
    windows_.beste = new TDlgBesteWindow(beste_, store_, owner);
    main_->SetWindows(windows_);

    // Centred on the screen when first shown.
    if (const QScreen *screen = main_->screen())
        main_->move(screen->availableGeometry().center() - main_->rect().center());
    main_->show();
    windows_.info->raise();
    windows_.info->StartSplashTimer();
}
