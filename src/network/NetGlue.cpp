// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetGlue.h"

#include "engine/TZZEngine.h"
#include "network/NetRecord.h"
#include "network/TDlgNetz.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"

NetGlue::NetGlue(TZZEngine &engine, TDlgNetz &netz) : engine_(engine), netz_(netz)
{
    // The lambdas hold this, so the destructor has to take them out again. The network object must
    // therefore outlive the glue, and OnInfo leaves fromNetwork at its default of true.
    netz_.OnLost = [this](int seat) { Lost(seat); };
    netz_.OnInfo = [this](int seat, const QString &k, const QString &t) { Info(seat, k, t); };
    netz_.OnName = [this](int seat, const QString &name) { Name(seat, name); };
    netz_.OnNewMatch = [this](int players) { NewMatch(players); };
    netz_.OnDeal = [this](int seat) { Deal(seat); };
    netz_.OnTurn = [this](int seat, int rs) { Turn(seat, rs); };
    netz_.OnCard = [this](int seat, int suit, int value, int rs) { Card(seat, suit, value, rs); };
    netz_.OnDraw = [this](int seat, int rs, bool played, bool runde) { Draw(seat, rs, played, runde); };
}

NetGlue::~NetGlue()
{
    netz_.OnLost = nullptr;
    netz_.OnInfo = nullptr;
    netz_.OnName = nullptr;
    netz_.OnNewMatch = nullptr;
    netz_.OnDeal = nullptr;
    netz_.OnTurn = nullptr;
    netz_.OnCard = nullptr;
    netz_.OnDraw = nullptr;
}

bool NetGlue::InMatch() const
{
    return engine_.GameMode == TZZEngine::Client || engine_.GameMode == TZZEngine::Dealer;
}

namespace
{

// A rule state the engine knows (-1 any card ... 22 the Runde of seat 4).
bool KnownRuleState(int ruleState)
{
    return ruleState >= -1 && ruleState <= 22;
}

} // namespace

void NetGlue::Ignored(const QString &what)
{
    TableInterface &table = engine_.Table();
    if (table.DebugLogShown())
        table.DebugLogLine(QStringLiteral("Ungültiger Zug ignoriert: ") + what);
}

void NetGlue::Lost(int seat)
{
    TZZEngine &e = engine_;
    TableInterface &table = e.Table();
    TDlgTeilnehmer &seats = e.Teilnehmer();
    // A dealer reacts only in phase 2: the seat stops being a network seat, and its name goes into
    // brackets ("Anna" becomes "[Anna]") here and on the remaining clients' tables.
    if (e.GameMode == TZZEngine::Dealer && e.Phase == 2) {
        table.PlaySoundEvent(1, false);
        const QString name = seats.GetName(seat);
        table.InfoBox(QStringLiteral("Teilnehmer %1 verloren.").arg(name));
        seats.SetNetworkSeat(seat, false);
        const QString bracketed = QLatin1Char('[') + name + QLatin1Char(']');
        seats.SetName(seat, bracketed);
        netz_.SendeSpieler(seat, bracketed);
        e.ShowNames();
        // The message box and the pause inside SendeSpieler both let events run, so phase and
        // current seat are tested afresh. Without the timer, a table waiting for exactly this seat
        // would stand still.
        if (seat == e.CurrentSeat && e.Phase == 2 && e.MoveKind == 0)
            table.StartComputerTimer();
    } else if (e.GameMode == TZZEngine::Client && e.Phase <= 2) {
        // Also before the first deal: a client that lost its dealer then would
        // wait for a match that never comes.
        table.PlaySoundEvent(1, false);
        table.InfoBox(QStringLiteral("Verbindung zum Server verloren."));
        if (e.GameMode != TZZEngine::Client)
            return; // the box's own loop already ended the match
        // With phase 4 set first, a further Lost arriving while EndMatch works fails the phase
        // test above and does nothing.
        e.Phase = 4;
        e.EndMatch();
    }
}

void NetGlue::Info(int seat, const QString &keyword, const QString &text, bool fromNetwork)
{
    TZZEngine &e = engine_;
    if (keyword == QLatin1String("CHAT")) {
        // The dealer sends a chat line back to its author too. There RotateSeat has turned the
        // seat into 1, and the line is skipped because SendChatLine has already logged it. With
        // three seats, a line from slot 2 reaches slot 2 as seat 1 and slot 3 as seat 3.
        if (!(fromNetwork && seat == 1) && AddChatLine)
            AddChatLine(e.Teilnehmer().GetName(seat), text);
        // Clients are connected to the dealer only, so the dealer passes a received line on to the
        // others. Lines typed locally come with fromNetwork false and are not sent a second time.
        if (fromNetwork && e.GameMode == TZZEngine::Dealer)
            netz_.SendeInfo(seat, QStringLiteral("CHAT"), text);
        return;
    }
    if (e.GameMode != TZZEngine::Client)
        return;
    // The options travel once before the match; later ones would change the
    // rules of one table in the middle of a match.
    if (e.Phase != 0) {
        Ignored(keyword + QStringLiteral(" während der Partie"));
        return;
    }
    if (keyword == QLatin1String("WERTUNG")) {
        // A text that FromText refuses is only logged, and the client goes on without ending the
        // session.
        if (!e.Wertung().FromText(text))
            Ignored(QStringLiteral("WERTUNG ") + text);
    } else if (keyword == QLatin1String("REGELN")) {
        if (!e.Regeln().FromText(text))
            Ignored(QStringLiteral("REGELN ") + text);
        e.ShowRundeButton();
    }
}

void NetGlue::Name(int seat, const QString &name)
{
    if (engine_.GameMode != TZZEngine::Client)
        return;
    engine_.Teilnehmer().SetName(seat, name);
    engine_.ShowNames();
}

void NetGlue::NewMatch(int players)
{
    // Phase 0 is required so that a repeated record can't restart a match that is already under
    // way.
    if (engine_.GameMode != TZZEngine::Client || engine_.Phase != 0) {
        Ignored(QStringLiteral("NeuePartie"));
        return;
    }
    engine_.OnNeuePartie(players);
}

void NetGlue::Deal(int seat)
{
    // A deal comes before the first single game and after each one but the
    // last (which makes the match decided): never into a running one.
    const TZZEngine &e = engine_;
    if (e.GameMode != TZZEngine::Client || !(e.Phase == 1 || (e.Phase == 2 && e.SingleGameOver()))) {
        Ignored(QStringLiteral("Austeilen"));
        return;
    }
    if (CloseInterimResult)
        CloseInterimResult();
    engine_.OnAusteilen(seat);
}

void NetGlue::Turn(int seat, int ruleState)
{
    TZZEngine &e = engine_;
    // The order of the tests matters: the seat range is settled before Hand(seat) is asked for,
    // and an empty hand can't be on turn.
    if (e.GameMode != TZZEngine::Client || e.Phase != 2 || seat < 1 || seat > e.Players || e.Hand(seat).Empty()) {
        Ignored(QStringLiteral("IstDran %1").arg(seat));
        return;
    }
    e.OnIstDran(seat, ruleState);
}

void NetGlue::Card(int seat, int suit, int value, int ruleState)
{
    TZZEngine &e = engine_;
    if (!InMatch() || (e.GameMode == TZZEngine::Client && e.IsLocalSeat(seat)) || !e.RemoteSeatOnTurn(seat))
        return;
    // Only a card the mover has and may lay: anything else would change one
    // table and not the others (or open a violation box for a move nobody here made).
    if (!KnownRuleState(ruleState) || e.Hand(seat).Find(suit, value) < 0 || !e.CheckLegal(suit, value, false) ||
        (IsRundeState(ruleState) && !e.IsPlainValue(value))) {
        Ignored(QStringLiteral("Karte %1 %2 von %3").arg(suit).arg(value).arg(seat));
        return;
    }
    e.RemoteCard(seat, suit, value, ruleState);
}

void NetGlue::Draw(int seat, int ruleState, bool played, bool runde)
{
    TZZEngine &e = engine_;
    if (!InMatch() || (e.GameMode == TZZEngine::Client && e.IsLocalSeat(seat)) || !e.RemoteSeatOnTurn(seat))
        return;
    // As strict as a card: a kept draw has the one form of it, a laid one is
    // a drawn card that fits, announcing a Runde exactly with a Runde state
    // and only on a plain value.
    const bool wellFormed = played ? KnownRuleState(ruleState) && runde == IsRundeState(ruleState) &&
                                         e.DrawnCardFits() && (!runde || e.IsPlainValue(e.DrawPile().ValueAt(0)))
                                   : ruleState == 0 && !runde;
    if (!wellFormed) {
        Ignored(QStringLiteral("Ziehen %1 %2 %3 von %4").arg(ruleState).arg(int(played)).arg(int(runde)).arg(seat));
        return;
    }
    e.RemoteDraw(seat, ruleState, played, runde);
}

void NetGlue::SendChatLine(const QString &text)
{
    // One line on the wire too, as every receiver would make of it.
    const QString line = PlainLine(text);
    netz_.SendeInfo(1, QStringLiteral("CHAT"), line);
    Info(1, QStringLiteral("CHAT"), line, false);
}

bool NetGlue::StartDealerMatch(int players, bool demo, std::optional<uint32_t> seed)
{
    TZZEngine &e = engine_;
    TDlgTeilnehmer &seats = e.Teilnehmer();
    e.GameMode = TZZEngine::Dealer;
    e.Players = players;
    // Starting the session has already closed up the empty seats, so SeatCount is the number of
    // people. One client at a four-seat table gives 2; no client leaves 1 and the match is called
    // off.
    if (netz_.WithoutComputers()) {
        e.Players = netz_.SeatCount();
        if (e.Players < 2) {
            netz_.CloseSession();
            e.GameMode = TZZEngine::NoMatch;
            e.Players = 0;
            return false;
        }
    }
    e.PrepareMatch();
    if (demo)
        seats.SetDemo(true);
    // This follows PrepareMatch and the demo setting, so connected clients have the last word on
    // their seats. Seats without a connection keep what the preparation gave them.
    for (int s = 2; s <= e.Players; ++s)
        if (netz_.IsSeatConnected(s)) {
            seats.SetNetworkSeat(s, true);
            seats.SetName(s, netz_.SeatName(s));
        }
    for (int s = 1; s <= e.Players; ++s)
        netz_.SendeSpieler(s, seats.GetName(s));
    // Seat 0 means no particular seat and passes the seat rotation unchanged. Both options must
    // leave before StartMatch, since clients take them only in phase 0.
    netz_.SendeInfo(0, QStringLiteral("WERTUNG"), e.Wertung().ToText());
    netz_.SendeInfo(0, QStringLiteral("REGELN"), e.Regeln().ToText());
    e.ShowNames();
    // Seeding comes last so that numbers drawn during the preparation can't shift the sequence the
    // match starts from.
    if (seed)
        e.Random().SetSeed(*seed);
    e.StartMatch();
    return true;
}

void NetGlue::PrepareClientMatch()
{
    engine_.GameMode = TZZEngine::Client;
    engine_.PrepareMatch();
    // Seats 2 to 4 are marked whatever the table size, because the number of players only arrives
    // with NeuePartie. The local player is always seat 1 in a client's own numbering.
    for (int s = 2; s <= 4; ++s)
        engine_.Teilnehmer().SetNetworkSeat(s, true);
}
