// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/ZibZibProgram.h"

#include "table/TDlgStatistik.h"

#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "help/TZZHelpWindow.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgTeilnehmerWindow.h"
#include "options/TDlgWertungWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "options/TZZRegistry.h"
#include "platform/ZZRandom.h"
#include "players/TDlgAusprobierenWindow.h"
#include "players/TDlgDebugWindow.h"
#include "cards/CardDrawing.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "table/TDlgStatistik.h"
#include "table/QtGerman.h"
#include "cards/ZibLibDecks.h"
#include "sound/TAudioOutput.h"
#include "sound/TZZSound.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <thread>

ZibZibProgram::ZibZibProgram(const QStringList &arguments, TCardFaces::Options faces)
    : arguments_(arguments), store_(SettingsStore())
{
    // The modules come before any window: settings store, card drawing, library lists.
    drawing_ = std::make_unique<TCardDrawing>(std::move(faces));
    drawing_->SetPixelRatio(qApp->devicePixelRatio());
    libraries_ = std::make_unique<TZibLibraries>(*drawing_);
    libraries_->ScanLibraries();
    // The sound module with the speech engine; the greeting is spoken in the background while
    // the start-up picture is up.
    sound_ = std::make_unique<TZZSound>(allgemein_, TAudioOutput::Instance());
    TVoiceSettings voice;
    voice.Load(store_);
    sound_->Speech().SetVoice(voice);
    sound_->Start();
    InstallQtGerman();
    // The help viewer; its window is made at the first request.
    help_ = std::make_unique<HelpViewer>();
    HelpRequest::SetViewer(help_.get());
}

ZibZibProgram::~ZibZibProgram()
{
    store_.SetSaveFailureHandler({});
    // The windows are children of the main window and go with it.
    main_.reset();
    HelpRequest::SetViewer(nullptr);
}

TZZHelpWindow &ZibZibProgram::Help()
{
    return help_->Window();
}

void ZibZibProgram::Start()
{
    TFormMainParts parts;
    parts.regeln = &regeln_;
    parts.wertung = &wertung_;
    parts.teilnehmer = &teilnehmer_;
    parts.allgemein = &allgemein_;
    parts.tisch = &tisch_;
    parts.statistik = &statistik_;
    parts.random = &ZZRandom::Instance();
    parts.drawing = drawing_.get();
    parts.debugLog = &debugLog_;
    parts.beste = &beste_;
    parts.store = &store_;
    parts.sound = sound_.get();
    // The faces follow the first painted frame of the table.
    drawing_->HoldFaces(true);
    main_ = std::make_unique<TFormMain>(parts);
    QObject::connect(main_.get(), &TFormMain::firstPainted, drawing_.get(), [this] { drawing_->HoldFaces(false); });
    main_->Arguments = arguments_;
    QWidget *owner = main_.get();
    // A save that could not be written is said in a message box, once the
    // dialog that saved has returned.
    store_.SetSaveFailureHandler([window = main_.get()](const QString &message) {
        QMetaObject::invokeMethod(window, [window, message] { window->ErrorBox(message); }, Qt::QueuedConnection);
    });

    windows_.info = new TDlgInfo(owner);
    windows_.info->ShowSplash();
    // The option owners load their settings here, in the order of the
    // windows; a window nobody sees yet is made when it is first used.
    windows_.debug = TLazyWindow<TDlgDebugWindow>([this, owner] { return new TDlgDebugWindow(debugLog_, owner); });

    allgemein_.Create(store_, TDlgAllgemeinWindow::TitlesOf(*libraries_), sound_->SpeechAvailable());
    tisch_.Create(store_);
    windows_.allgemein = new TDlgAllgemeinWindow(allgemein_, tisch_, *libraries_, *drawing_, store_, owner);
    windows_.allgemein->SetSound(sound_.get());
    windows_.allgemein->Create();

    teilnehmer_.Create(store_);
    windows_.teilnehmer = TLazyWindow<TDlgTeilnehmerWindow>([this, owner] {
        auto *window = new TDlgTeilnehmerWindow(teilnehmer_, store_, owner);
        for (int seat = 1; seat <= 4; ++seat)
            window->LoadPicture(seat, teilnehmer_.PictureFile(seat), true);
        return window;
    });
    windows_.neu = TLazyWindow<TDlgNeu>([this, owner] { return new TDlgNeu(store_, owner); });
    wertung_.Create(store_);
    windows_.wertung =
        TLazyWindow<TDlgWertungWindow>([this, owner] { return new TDlgWertungWindow(wertung_, allgemein_, store_, owner); });
    regeln_.Create(store_);
    windows_.regeln = TLazyWindow<TDlgRegelnWindow>([this, owner] {
        auto *window = new TDlgRegelnWindow(regeln_, allgemein_, store_, owner);
        window->SetTrialRunner([this](QWidget *parent, const RuleSet &rules) { return TryRules(parent, rules); });
        return window;
    });
    windows_.farbe = TLazyWindow<TDlgFarbeWindow>([owner] { return new TDlgFarbeWindow(owner); });
    windows_.sofort = TLazyWindow<TDlgSofortWindow>([owner] { return new TDlgSofortWindow(owner); });
    windows_.zwischenstand = TLazyWindow<TDlgZwischenstandWindow>([owner] { return new TDlgZwischenstandWindow(owner); });
    windows_.beste = TLazyWindow<TDlgBesteWindow>([this, owner] { return new TDlgBesteWindow(beste_, store_, owner); });
    statistik_.Load(store_);
    windows_.statistik = TLazyWindow<TDlgStatistik>([this, owner] { return new TDlgStatistik(statistik_, store_, owner); });
    main_->SetWindows(windows_);

    // Centred on the screen when first shown.
    if (const QScreen *screen = main_->screen())
        main_->move(screen->availableGeometry().center() - main_->rect().center());
    main_->show();
    windows_.info->raise();
    windows_.info->StartSplashTimer();
}

std::optional<TDlgRegelnWindow::TrialVerdict> ZibZibProgram::TryRules(QWidget *parent, const RuleSet &rules)
{
    // The seats and scoring in force, every seat played by the computer at its kind.
    RuleTrial::Input input;
    input.rules = rules;
    input.scoring = wertung_.ActiveSet();
    input.players = windows_.neu.Made() ? windows_.neu->PlayerCount() : 4;
    for (int seat = 2; seat <= 4; ++seat)
        input.kinds[seat - 2] = teilnehmer_.IsEinfach(seat) ? KindEinfach : KindTaktisch;
    input.paceMs = RuleTrial::ComputerPaceMs(allgemein_.ComputerDelay, allgemein_.CardSpeed);
    const int jobs = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    TDlgAusprobierenWindow window(input, jobs, parent);
    window.exec();
    const RuleTrial::Result *result = window.Result();
    if (!result)
        return std::nullopt;
    return TDlgRegelnWindow::TrialVerdict{rules, RuleTrial::UnfinishedWarning(*result)};
}
