// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/HeadlessNetPlayer.h"

#include <QTimer>

// --- the table ------------------------------------------------------------------------------

void NetTable::SendeSync(uint32_t)
{
    owner_.Netz.SendeSync();
}

void NetTable::SendeNeuePartie(int)
{
    owner_.Netz.SendeNeuePartie();
}

void NetTable::SendeAusteilen(int seat)
{
    owner_.Netz.SendeAusteilen(seat);
}

void NetTable::SendeIstDran(int seat, int ruleState)
{
    owner_.Netz.SendeIstDran(seat, ruleState);
}

void NetTable::SendeKarte(int seat, int suit, int value, int ruleState)
{
    // The hook runs before the record goes out, and only on a client; a dealer's sends never
    // trigger it.
    if (owner_.OnSent && !owner_.Settings.dealer)
        owner_.OnSent();
    owner_.Netz.SendeKarte(seat, suit, value, ruleState);
}

void NetTable::SendeZiehen(int seat, int ruleState, bool played, bool runde)
{
    if (owner_.OnSent && !owner_.Settings.dealer)
        owner_.OnSent();
    owner_.Netz.SendeZiehen(seat, ruleState, played, runde);
}

// The engine's phase is read before the session closes: 4 or higher counts as aborted, which is
// the value NetGlue::Lost sets when a client loses its dealer. Finish() comes last, so Aborted()
// is already settled when OnFinished runs.
void NetTable::CloseSession()
{
    HeadlessTable::CloseSession();
    owner_.aborted_ = owner_.Engine.Phase >= 4;
    owner_.Netz.CloseSession();
    owner_.Finish();
}

// No real timer runs here. The flag marks a waiting move, which Schedule() makes from the event
// loop with autoPlay; otherwise it stays until MakePendingMove() is called.
void NetTable::StartComputerTimer()
{
    owner_.timerPending_ = true;
    owner_.Schedule();
}

void NetTable::StopComputerTimer()
{
    // A callback already queued by Schedule() is not withdrawn; it finds the flag cleared and
    // makes no computer move.
    owner_.timerPending_ = false;
}

void NetTable::ShowTurnMarker(int seat)
{
    HeadlessTable::ShowTurnMarker(seat);
    // A client hears of its turn through the dealer's IstDran; the bot moves after it.
    if (seat == 1 && owner_.BotOnTurn()) {
        owner_.botPending_ = true;
        owner_.Schedule();
    }
}

bool NetTable::AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde)
{
    // Only a client's bot answers here; a person's seat and the dealer's table use the answers of
    // the base class.
    if (owner_.Settings.person || owner_.Settings.dealer)
        return HeadlessTable::AskPlay(card, rundeOffered, runde);
    // The bot's answer covers only whether to play the card, so this path reports no Runde even
    // when one is offered.
    runde = false;
    return owner_.Bot.PlayDrawnCard();
}

int NetTable::ChooseSuitDialog(int preselected)
{
    if (owner_.Settings.person || owner_.Settings.dealer)
        return HeadlessTable::ChooseSuitDialog(preselected);
    return owner_.Bot.ChooseSuit();
}

void NetTable::InfoBox(const QString &text)
{
    // Boxes are rare and say what went wrong: kept even without recording.
    InfoBoxes.append(text);
    if (owner_.OnMessage)
        owner_.OnMessage(text);
}

void NetTable::ErrorBox(const QString &text)
{
    ErrorBoxes.append(text);
    if (owner_.OnMessage)
        owner_.OnMessage(text);
}

// --- the participant ----------------------------------------------------------------------------

HeadlessNetPlayer::HeadlessNetPlayer(const Config &config, QObject *parent)
    : QObject(parent), Settings(config), Table(*this), Engine(Table, Regeln, Wertung, Teilnehmer, Allgemein, Random),
      Computer(Engine), Bot(Engine), Netz(Random), Glue(Engine, Netz)
{
    // Any botKind other than KindEinfach plays as KindTaktisch. The bot draws from BotRandom, so
    // its choices do not advance the shared generator.
    Bot.PlayAs(config.botKind == KindEinfach ? KindEinfach : KindTaktisch, &BotRandom);
    BotRandom.SetSeed(config.botSeed);
    Engine.SetComputerPlayer(&Computer);
    Table.Record = false;
    Allgemein.SoundLevel = 0;
    Teilnehmer.OwnSet()[0].name = config.name;
    // Seats count from 1 but both arrays from 0, and kinds starts at seat 2: seat 3 takes kinds[1]
    // and goes to OwnSet()[2].
    for (int seat = 2; seat <= 4; ++seat)
        Teilnehmer.OwnSet()[size_t(seat - 1)].kind =
            config.kinds[size_t(seat - 2)] == KindEinfach ? KindEinfach : KindTaktisch;
    // The parsed options are taken from the match set, copied to the own set, and match mode is
    // then switched off. Empty or rejected text leaves the own set as it was.
    if (!config.rules.isEmpty() && Regeln.FromText(config.rules)) {
        Regeln.OwnSet() = Regeln.MatchSet();
        Regeln.SetMatchMode(false);
    }
    if (!config.scoring.isEmpty() && Wertung.FromText(config.scoring)) {
        Wertung.OwnSet() = Wertung.MatchSet();
        Wertung.SetMatchMode(false);
    }
    Table.Log.SetShown(config.log);
    Table.Log.OnLine = [this](const QString &line) {
        if (OnLogLine)
            OnLogLine(line);
    };
    Netz.DebugLog = &Table.Log;
    Netz.OnWaitEnded = [this](bool ok) { WaitEnded(ok); };
    Netz.OnSocketError = [this](const QString &message) {
        Table.ErrorBoxes.append(message);
        if (OnMessage)
            OnMessage(message);
        // Nobody is here to press "Abbruch": a client that cannot reach its dealer gives up.
        if (!Settings.dealer)
            Fail(message);
    };
    // A client left without a role has no session to wait for. The session's own status text
    // becomes the failure reason, with its line breaks turned into spaces to fit one line.
    Netz.OnLabelsChanged = [this] {
        if (!Settings.dealer && Netz.Role() == TDlgNetz::NoRole && !finished_)
            Fail(Netz.WerDa().replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    };
    // Recounts the named slots at each arriving name. With startAtClients = 2 the second named
    // client presses OK; a negative value leaves the start to the session.
    Netz.OnNameArrived = [this] {
        if (Settings.startAtClients < 0)
            return;
        int named = 0;
        for (int s = 2; s <= Netz.SeatCount(); ++s)
            if (Netz.SlotAt(s).state == TDlgNetz::SlotNamed)
                ++named;
        if (named >= Settings.startAtClients)
            Netz.PressOK();
    };
    Engine.FormShow();
}

// The callbacks capture this object. They are cleared before the members are destroyed, so nothing
// Netz or the log does while going down can call back into it.
HeadlessNetPlayer::~HeadlessNetPlayer()
{
    Netz.OnWaitEnded = nullptr;
    Netz.OnSocketError = nullptr;
    Netz.OnLabelsChanged = nullptr;
    Netz.OnNameArrived = nullptr;
    Table.Log.OnLine = nullptr;
}

bool HeadlessNetPlayer::Start()
{
    // As the program seeds at its start command; a given seed makes the slot shuffle repeatable too.
    if (Settings.seed)
        Random.SetSeed(*Settings.seed);
    else
        Random.SeedFromClock();
    const bool ok = Settings.dealer ? Netz.BeginSession(Settings.name, QString(), Settings.withoutComputers,
                                                        Settings.players, Settings.port)
                                    : Netz.BeginSession(Settings.name, Settings.host, false, 1, Settings.port);
    // OnSocketError may already have stored a more exact reason through Fail(), which this general
    // text must not replace.
    if (!ok && failure_.isEmpty())
        failure_ = QStringLiteral("Die Sitzung ließ sich nicht öffnen.");
    // Set directly instead of through Finish(), so this step queues no OnFinished; the caller
    // learns of the failure from the return value.
    if (!ok)
        finished_ = true;
    // A dealer that was told to start without clients starts at once.
    if (ok && Settings.dealer && Settings.startAtClients == 0)
        QMetaObject::invokeMethod(
            &Netz, [this] { Netz.PressOK(); }, Qt::QueuedConnection);
    return ok;
}

void HeadlessNetPlayer::StartOffline()
{
    // Without a given seed this uses 1 rather than the clock, so offline runs repeat.
    Random.SetSeed(Settings.seed.value_or(1));
    Netz.BeginOfflineSession(Settings.name, Settings.dealer, Settings.players, Settings.withoutComputers);
}

void HeadlessNetPlayer::WaitEnded(bool ok)
{
    if (!ok) {
        Fail(QStringLiteral("Die Sitzung wurde beendet, bevor das Spiel begann."));
        return;
    }
    // As the program does after its waiting dialog: set up the match, then let the records in.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Settings.dealer)
                BeginDealerMatch();
            else
                Glue.PrepareClientMatch();
            // Must follow the preparation: NetGlue ignores a NeuePartie until the game mode is
            // Client, so a record let in earlier would be lost.
            Netz.ResumeRecords();
        },
        Qt::QueuedConnection);
}

// The demo flag puts a computer player at seat 1 unless a person plays there. The seed is applied
// again inside, right before the match starts, so random numbers used while waiting do not change
// the deal.
void HeadlessNetPlayer::BeginDealerMatch()
{
    if (!Glue.StartDealerMatch(Settings.players, !Settings.person, Settings.seed))
        Fail(QStringLiteral("Ohne Computerspieler braucht es mindestens einen Mitspieler."));
}

bool HeadlessNetPlayer::BotOnTurn() const
{
    return !Settings.dealer && !Settings.person && Engine.GameMode == TZZEngine::Client && Engine.Phase == 2;
}

bool HeadlessNetPlayer::PersonOnTurn() const
{
    return Settings.person && Engine.LocalSeatOnTurn() && Engine.MoveKind == 0;
}

// Several requests before the event loop runs share one callback. scheduled_ is cleared before the
// move, because that move may itself ask for the next one.
void HeadlessNetPlayer::Schedule()
{
    if (!Settings.autoPlay || scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        MakePendingMove();
    });
}

void HeadlessNetPlayer::MakePendingMove()
{
    // The computer timer goes first, and a waiting bot turn keeps its flag for a later call.
    // timerPending_ is not cleared here; StopComputerTimer() or Finish() does that.
    if (timerPending_) {
        Engine.TimerComputerTimer();
    } else if (botPending_) {
        // Cleared first, since the move can lead to a new turn marker that sets it again. The turn
        // is then checked anew because the game may have moved on since the marker was shown.
        botPending_ = false;
        if (Engine.LocalSeatOnTurn() && Engine.MoveKind == 0)
            Bot.ComputerMove();
    }
}

// The first failure wins: once finished, later errors change neither the reason nor the state.
void HeadlessNetPlayer::Fail(const QString &reason)
{
    if (finished_)
        return;
    failure_ = reason;
    Netz.CloseSession();
    Finish();
}

// Reached from both Fail() and the table's CloseSession(), so a second call does nothing.
// OnFinished is queued and runs only after the engine or network call that led here has returned.
void HeadlessNetPlayer::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    timerPending_ = botPending_ = false;
    if (OnFinished)
        QMetaObject::invokeMethod(
            this, [this] { OnFinished(); }, Qt::QueuedConnection);
}

// Totals is indexed by seat from 1, and the line has four numbers even when fewer seats play.
QString HeadlessNetPlayer::TotalsLine() const
{
    return QStringLiteral("TOTALS %1 %2 %3 %4")
        .arg(Engine.Totals[1])
        .arg(Engine.Totals[2])
        .arg(Engine.Totals[3])
        .arg(Engine.Totals[4]);
}
