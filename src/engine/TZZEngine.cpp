// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TZZEngine.h"

#include "engine/ComputerPlayer.h"
#include "engine/TZZDebugLog.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace
{

// Anchors of the six stacks (top left of their places on the table) and
// their attributes: layout, sorted, face down, enabled.
struct StackPlace {
    int x, y, layout;
    bool sorted, faceDown, enabled;
};
// The index is the stack number: 0 is a placeholder, 1 ... 4 are the hands of the seats, 5 is the
// discard pile and 6 the draw pile. Only the hand of seat 1 lies face up.
constexpr StackPlace kStackPlaces[7] = {
    {0, 0, TZZKartenStapel::Pile, false, false, false},
    {276, 296, TZZKartenStapel::HorizontalFan, true, false, true},
    {34, 160, TZZKartenStapel::VerticalFan, true, true, false},
    {276, 25, TZZKartenStapel::HorizontalFan, true, true, false},
    {520, 160, TZZKartenStapel::VerticalFan, true, true, false},
    {218, 160, TZZKartenStapel::Pile, false, false, true},
    {336, 160, TZZKartenStapel::Pile, false, true, true},
};

} // namespace

TZZEngine::TZZEngine(TableInterface &table, TDlgRegeln &regeln, TDlgWertung &wertung, TDlgTeilnehmer &teilnehmer,
                     TDlgAllgemein &allgemein, ZZRandom &random)
    : Cards(&table), BtnRundeCaption(QStringLiteral("&Runde")), table_(table), regeln_(regeln), wertung_(wertung),
      teilnehmer_(teilnehmer), allgemein_(allgemein), random_(random)
{
    for (int i = 0; i < int(Stacks.size()); ++i) {
        const StackPlace &p = kStackPlaces[i];
        Stacks[i] = TZZKartenStapel(&Cards, &table, p.x, p.y);
        Stacks[i].Layout = p.layout;
        Stacks[i].Sorted = p.sorted;
        Stacks[i].FaceDown = p.faceDown;
        Stacks[i].Enabled = p.enabled;
    }
}

// --- seats -------------------------------------------------------------------

bool TZZEngine::IsLocalSeat(int seat) const
{
    return seat == 1 && teilnehmer_.IsLocal(1);
}

// The kind is read once: seat 1 with the kind of the local player is the
// local seat, any other seat is a computer or a network seat by its kind.
bool TZZEngine::IsComputerSeat(int seat) const
{
    const ParticipantKind kind = teilnehmer_.KindOf(seat);
    return !(seat == 1 && kind == KindLocal) && kind != KindNetzwerk;
}

bool TZZEngine::IsRemoteSeat(int seat) const
{
    const ParticipantKind kind = teilnehmer_.KindOf(seat);
    return !(seat == 1 && kind == KindLocal) && kind == KindNetzwerk;
}

bool TZZEngine::ActsForCurrentSeat() const
{
    // The dealer acts for its own player and the computer seats, a client only for its local
    // player. With GameMode Alone the result is false.
    return (GameMode == Dealer && !IsRemoteSeat(CurrentSeat)) || (GameMode == Client && IsLocalSeat(CurrentSeat));
}

// --- debug log helpers -----------------------------------------------------------

void TZZEngine::LogText(const char16_t *text)
{
    Log(QString::fromUtf16(text));
}

void TZZEngine::LogCardLine(const char16_t *prefix, const TZZKarte *card)
{
    // No card is logged as suit 0 and value 0, which gives six blanks and an empty value name.
    Log(TZZDebugLog::CardLine(QString::fromUtf16(prefix), card ? card->Suit : 0, card ? card->Value : 0));
}

void TZZEngine::LogNumberLine(const char16_t *prefix, int number, const char16_t *suffix)
{
    Log(QString::fromUtf16(prefix) + QString::number(number) + QString::fromUtf16(suffix));
}

void TZZEngine::ReportMove(const TableMove &move)
{
    table_.MoveReported(move);
}

// --- match -------------------------------------------------------------------------

// "Spiel 3 von 5" in one allocation: the general number formatting costs as
// much as a dozen turns.
QString TZZEngine::ProgressText(int game, int games)
{
    // 48 characters are enough: 6 for the opening, 5 for the middle and at most 11 for each int,
    // sign included, make 33.
    char16_t text[48] = u"Spiel ";
    int n = 6;
    const auto number = [&](int v) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        for (const char *d = digits; d != end; ++d)
            text[n++] = char16_t(*d);
    };
    number(game);
    for (const char16_t c : std::u16string_view(u" von "))
        text[n++] = c;
    number(games);
    return QString(reinterpret_cast<const QChar *>(text), n);
}

void TZZEngine::FormShow()
{
    ShowNames();
    GatherAndShuffle(true);
    ShowRundeButton();
}

void TZZEngine::GatherAndShuffle(bool fresh)
{
    // A fresh start clears every stack before the deck is filled in, so no card exists twice.
    // Otherwise only the discard pile goes back, and its top card stays as the one to play on.
    if (fresh) {
        for (TZZKartenStapel &stack : Stacks)
            stack.Clear();
        DrawPile().FillWithDeck();
        table_.PlaySoundEvent(2, false);
    } else {
        DiscardPile().TakeAllButTopTo(DrawPile(), [this](const TZZKarte &) { table_.PlaySoundEvent(2, false); });
    }
    DrawPile().Shuffle(random_);
}

void TZZEngine::Deal(int startSeat, int players, int cards)
{
    GatherAndShuffle(true);
    int s = startSeat < 1 || startSeat > players ? 1 : startSeat;
    for (int pass = 0; pass < cards; ++pass) {
        for (int step = 0; step < players; ++step) {
            // The last card is held back for the discard pile. With 32 cards, 4 players and 8
            // cards each, 31 are dealt and the seat served last ends with 7.
            if (DrawPile().Count() > 1) {
                DrawPile().TakeTo(0, Hand(s));
                table_.PlaySoundEvent(2, false);
            }
            s = s == players ? 1 : s + 1;
        }
    }
    DrawPile().TakeTo(0, DiscardPile());
    table_.PlaySoundEvent(2, false);
}

void TZZEngine::PrepareMatch()
{
    // A table that does not draw cards gets no owner notices from cards and stacks and no move
    // reports, as reportMoves_ follows the same pointer.
    TableInterface *const watcher = table_.DrawsCards() ? &table_ : nullptr;
    for (int i = 0; i < CardTable::size(); ++i)
        Cards[i].Owner = watcher;
    for (TZZKartenStapel &stack : Stacks)
        stack.SetOwner(watcher);
    reportMoves_ = watcher != nullptr;
    drawnInTurn_ = 0;
    table_.SetAnimationStep(std::clamp(allgemein_.CardSpeed, 0, 24));
    Hand(1).SortBySuit = allgemein_.SortHandBySuit;
    teilnehmer_.SetMatchMode(true);
    wertung_.SetMatchMode(true);
    regeln_.SetMatchMode(true);
    table_.EnableMenu(MenuEntry::Starten, false);
    // The substituted rule texts are made here rather than inside a turn; the
    // first turn shows the rule in force anew (the "Runde" button's state
    // depends on the kind of match too).
    RuleText(0);
    shownRuleState_ = kNothingShown;
}

void TZZEngine::StartMatch()
{
    // Phase is 0 without a match, 1 once it has started, 2 during a single game, 3 when the match
    // is decided and 4 when it was broken off.
    if (Phase > 0)
        return;
    // The seed goes out before the first deal, so a client that takes it in OnSync shuffles from
    // the same start as the dealer.
    if (GameMode == Dealer) {
        table_.SendeSync(random_.Seed());
        table_.SendeNeuePartie(Players);
    }
    Phase = 1;
    GamesPlayed = 0;
    Totals.fill(0);
    ShowNames();
    NewGame(true, 1);
}

void TZZEngine::NewGame(bool local, int startSeat)
{
    if (GameMode != Alone) {
        table_.EnableMenu(MenuEntry::Chat, true);
        if (allgemein_.AutoOpenChat && !table_.ChatOpen())
            table_.OpenChat();
    }
    // A start seat from outside is brought into range the way Deal does it.
    const int s = startSeat < 1 || startSeat > Players ? 1 : startSeat;
    // A client deals only when told to: the local call just waits with nobody on turn, and
    // OnAusteilen comes back with local false and the dealer's start seat. Returning before
    // GamesPlayed is raised keeps the game from being counted twice.
    if (GameMode == Client) {
        if (local) {
            CurrentSeat = 0;
            table_.SetStatusPanel(0, QStringLiteral("Warte ..."));
            return;
        }
        CurrentSeat = uint8_t(s);
    } else if (GameMode == Dealer) {
        table_.SendeAusteilen(s);
    }
    ++GamesPlayed;
    table_.SetStatusPanel(0, ProgressText(GamesPlayed, wertung_.AnzSpiele()));
    GamePoints.fill(0);
    Deal(s, Players, regeln_.StartKarten());
    Report(TableMove::Dealt, s, DiscardPile().SuitAt(0), DiscardPile().ValueAt(0), GamesPlayed);
    Phase = 2;
    TurnCounter = 0;
    FirstFinisher = 0;
    Direction = 1;
    CurrentSeat = uint8_t(s);
    RuleState = 0;
    // An announcement left armed by the last card of the previous single game
    // must not turn the start card into a Runde of the start seat.
    ResetRunde(false);
    // CurrentSeat is already the start seat and RuleState is cleared, so the start card acts on
    // that seat alone.
    ApplyCardEffect();
    // The start seat's first turn does not pass through AdvanceTurn, so sitting out for a start
    // card with state 8 is handled here.
    if (RuleState == 8 && !regeln_.AchtWeitergeben()) {
        Report(TableMove::SatOut, CurrentSeat, 0, 0, 0, 8);
        NextSeat();
        RuleState = 0;
        ShowRuleState();
    }
    StartTurn(true, false);
}

void TZZEngine::StartTurn(bool local, bool advance)
{
    // Has to run before the seat changes, because the draws are reported under CurrentSeat.
    ReportDraws();
    ResetRunde(false);
    // Stands before the client's early return, so dealer and client refill at the same point of
    // the turn.
    if (DrawPile().Empty())
        GatherAndShuffle(false);
    // A client ends its own turn here with CurrentSeat 0 and waits. OnIstDran then names the seat
    // and calls again with local false, which runs the rest.
    if (local && GameMode == Client) {
        CurrentSeat = uint8_t(ShowTurn(0));
        return;
    }
    if (advance)
        AdvanceTurn();
    ShowTurn(CurrentSeat);
    const bool log = LogShown();
    if (log) {
        Log(QString());
        LogNumberLine(u"Spieler ", CurrentSeat, u" ist dran");
    }
    ShowRuleState();
    ++TurnCounter;
    // The move fields start empty each turn, so a wish or an announced Runde from the previous
    // move cannot act again.
    MoveKind = 0;
    MovePos = 0;
    MoveSuit = 0;
    MoveValue = 0;
    RemoteWish = 0;
    RemotePlayDrawn = false;
    RemoteRunde = false;
    if (log) {
        const TZZKartenStapel &hand = Hand(CurrentSeat);
        for (int p = 1; p <= hand.Count(); ++p)
            LogCardLine(u"er hat: ", hand.CardAt(p));
        LogCardLine(u"Es liegt: ", DiscardPile().CardAt(0));
    }
    // Sent after AdvanceTurn, so the client receives the seat that really plays and the rule state
    // left for it.
    if (GameMode == Dealer)
        table_.SendeIstDran(CurrentSeat, RuleState);
    // On a client the computer seats wait for the dealer, which makes their moves.
    if (IsComputerSeat(CurrentSeat) && GameMode != Client)
        table_.StartComputerTimer();
}

int TZZEngine::SeatsWithCards() const
{
    // Counted without a branch: which hands are empty is anybody's guess.
    return int(!Hand(1).Empty()) + int(!Hand(2).Empty()) + int(!Hand(3).Empty()) + int(!Hand(4).Empty());
}

void TZZEngine::NextSeat()
{
    // With all hands empty the loop in StepToNextSeat would never end.
    if (SeatsWithCards() != 0)
        StepToNextSeat();
}

void TZZEngine::StepToNextSeat()
{
    // Adding 0 steps up and adding 2 steps down, both modulo 4: from seat 4 upwards 4 % 4 + 1 = 1,
    // from seat 1 downwards 3 % 4 + 1 = 4. Seats that do not play have empty hands and are passed
    // over.
    const int t = Direction == 1 ? 0 : 2;
    int seat = CurrentSeat;
    do
        seat = (seat + t) % 4 + 1;
    while (Hand(seat).Empty());
    CurrentSeat = uint8_t(seat);
}

void TZZEngine::AdvanceTurn()
{
    if (SeatsWithCards() < 2)
        return;
    // States 6 and 7 leave the same seat on turn, unless it has just laid its last card. State 7
    // is used up by this, state 6 stays.
    if ((RuleState != 6 && RuleState != 7) || Hand(CurrentSeat).Empty())
        StepToNextSeat();
    if (RuleState == 7)
        RuleState = 0;
    // The seat just reached sits out and the turn moves one further. With only seats 1 and 2 left,
    // seat 1 steps to 2, which sits out, and is on turn again.
    if (RuleState == 8 && !regeln_.AchtWeitergeben()) {
        Report(TableMove::SatOut, CurrentSeat, 0, 0, 0, 8);
        StepToNextSeat();
        RuleState = 0;
    }
}

bool TZZEngine::SingleGameOver() const
{
    // As SeatFinished decides: the first seat out ends it, or the last but one.
    return FirstFinisher != 0 && (SeatsWithCards() < 2 || wertung_.SobaldEinerRaus());
}

void TZZEngine::SeatFinished()
{
    ReportDraws();
    if (LogShown()) {
        LogNumber(u"Spieler ", CurrentSeat, u" ist FERTIG");
        Log(QString());
    }
    if (FirstFinisher == 0)
        FirstFinisher = CurrentSeat;
    // The finisher's hand is already empty, so Players - remaining is its place.
    const int remaining = SeatsWithCards();
    Report(TableMove::Finished, CurrentSeat, 0, 0, Players - remaining);
    // The one seat left still draws the penalty in force before the points are counted, so those
    // cards are in the sum. CurrentSeat is lent to it for the draw and then restored, because the
    // bonus below goes to CurrentSeat.
    if (remaining == 1 && regeln_.Allerletzte() && RuleState >= 9 && RuleState <= 17) {
        const uint8_t finisher = CurrentSeat;
        NextSeat();
        PenaltyDraw(true);
        ReportDraws();
        CurrentSeat = finisher;
    }
    int sum = 0;
    for (int seat = 1; seat <= 4; ++seat)
        for (int p = 1; p <= Hand(seat).Count(); ++p)
            sum += wertung_.Punkte(Hand(seat).ValueAt(p));
    if (DiscardPile().ValueAt(0) == Bube) {
        if (wertung_.DoppeltBeiBube())
            sum *= 2;
        table_.PlaySoundEvent(24, true);
    } else {
        table_.PlaySoundEvent(23, true);
    }
    // Depends on how many seats still hold cards, not on the place: with 4 players the first one
    // out has k = 1, with 2 players k = 3.
    const int k = 4 - remaining;
    // Every seat already out collects again at each finish: with sums of 60 and then 25, the first
    // one out has 85 and the second 25.
    if (wertung_.BonusAddieren()) {
        for (int seat = 1; seat <= Players; ++seat)
            if (Hand(seat).Empty())
                GamePoints[seat] += sum;
    } else if (wertung_.BonusMalnehmen()) {
        GamePoints[CurrentSeat] += wertung_.Faktor(k) * sum;
    } else if (wertung_.BonusPraemie()) {
        GamePoints[CurrentSeat] += wertung_.Praemie(k) + sum;
    } else {
        GamePoints[CurrentSeat] += sum;
    }
    // The game goes on with CurrentSeat still the finisher; its empty hand makes AdvanceTurn step
    // on even in states 6 and 7.
    if (remaining >= 2 && !wertung_.SobaldEinerRaus()) {
        StartTurn(true, true);
        return;
    }

    Report(TableMove::GameWon, FirstFinisher, 0, 0, GamesPlayed);
    RuleState = 0;
    ShowRuleState();
    ShowTurn(0);
    int highest = 0;
    for (int seat = 1; seat <= 4; ++seat) {
        Totals[seat] += GamePoints[seat];
        highest = std::max(highest, Totals[seat]);
        if (seat <= Players)
            table_.SetInterimRow(seat, teilnehmer_.GetName(seat), Totals[seat]);
        else
            table_.SetInterimRow(seat, QString(), std::nullopt);
    }
    // Totals must be complete by now, as the points limit is tested against the highest of them.
    const bool over = (wertung_.NachEinzelspielen() && GamesPlayed >= wertung_.AnzSpiele()) ||
                      (wertung_.BisObergrenze() && highest >= wertung_.AnzPunkte());
    if (over) {
        Phase = 3;
        // Seat 1 is compared with the others: sound 18 when nobody is above it, ties included, and
        // sound 19 when somebody is above and nobody below. In between neither is played.
        bool higher = false, lower = false;
        for (int seat = 2; seat <= Players; ++seat) {
            higher = higher || Totals[seat] > Totals[1];
            lower = lower || Totals[seat] < Totals[1];
        }
        if (!higher)
            table_.PlaySoundEvent(18, false);
        else if (!lower)
            table_.PlaySoundEvent(19, false);
    }
    table_.EnableMenu(MenuEntry::Zwischenstand, true);
    if (!table_.ShowInterimResult())
        return;
    // The window's own loop may have ended the match: a client that lost its dealer.
    if (Phase == 0)
        return;
    // The next game starts with the first finisher or goes round the seats: with 3 players, game 1
    // gives 1 % 3 + 1 = 2 and game 3 gives 1.
    if (Phase >= 3)
        EndMatch();
    else
        NewGame(true, regeln_.BeimSiegerBeginnen() ? FirstFinisher : GamesPlayed % Players + 1);
}

void TZZEngine::EndMatch()
{
    table_.StopComputerTimer();
    if (GameMode == Client || GameMode == Dealer) {
        if (table_.ChatOpen())
            table_.CloseChat();
    }
    // This also empties the discard pile, so FormCloseQuery no longer asks before closing.
    GatherAndShuffle(true);
    table_.SetStatusPanel(0, QString());
    table_.SetStatusPanel(1, QString());
    table_.SetStatusPanel(2, QStringLiteral(" Partie beendet."));
    shownRuleState_ = kNothingShown;
    // Phase tells a match broken off (4) from one played to its end (3); only the latter enters
    // the best list. EndSession resets Phase and so has to come last.
    if (Phase >= 4) {
        RuleState = 0;
        ShowRuleState();
        ShowTurn(0);
    } else {
        for (int seat = 1; seat <= 4; ++seat)
            table_.AddBestListResult(teilnehmer_.GetName(seat), Totals[seat], GamesPlayed);
        table_.ShowBestList();
    }
    EndSession();
}

void TZZEngine::EndSession()
{
    // GameMode is needed here to close the session, so it is reset only further down.
    if (GameMode == Client || GameMode == Dealer)
        table_.CloseSession();
    teilnehmer_.SetMatchMode(false);
    wertung_.SetMatchMode(false);
    regeln_.SetMatchMode(false);
    ShowRundeButton();
    table_.EnableMenu(MenuEntry::Starten, true);
    table_.EnableMenu(MenuEntry::Zwischenstand, false);
    Phase = 0;
    GameMode = NoMatch;
    // With 0 players ShowNames gives all four seats their names again.
    Players = 0;
}

int TZZEngine::ShowTurn(int seat)
{
    table_.SetStatusPanel(1, teilnehmer_.GetName(seat));
    table_.ShowTurnMarker(seat);
    return seat;
}

void TZZEngine::ShowNames()
{
    // In a match a seat that does not play has no name on the table.
    for (int seat = 1; seat <= 4; ++seat)
        table_.SetSeatLabel(seat, Players == 0 || seat <= Players ? teilnehmer_.GetName(seat) : QString());
}

void TZZEngine::ShowRundeButton()
{
    BtnRundeVisible = regeln_.Runde();
    table_.SetRundeButtonVisible(BtnRundeVisible);
}

void TZZEngine::MenuAbbrechenClick()
{
    if (Phase != 2)
        return;
    if (!table_.ConfirmBox(QStringLiteral("Wirklich abbrechen? Diese Partie wird dann nicht gewertet.")))
        return;
    // The computer players may have ended the match behind the question.
    if (Phase == 0)
        return;
    table_.PlaySoundEvent(25, true);
    // Set before EndMatch, which would otherwise enter the unfinished match in the best list.
    Phase = 4;
    EndMatch();
}

bool TZZEngine::FormCloseQuery()
{
    // A card on the discard pile means that a deal is on the table; without one the window closes
    // unasked.
    if (!DiscardPile().Empty() &&
        !table_.ConfirmBox(QStringLiteral("Wirklich abbrechen? Diese Partie wird dann nicht gewertet.")))
        return false;
    table_.PlaySoundEvent(25, true);
    return true;
}

void TZZEngine::TimerComputerTimer()
{
    // Stopped before the move: the move can lead to StartTurn, which starts the timer for the next
    // computer seat, and a later stop would cancel that.
    table_.StopComputerTimer();
    if (computer_)
        computer_->ComputerMove();
}

// --- records of the dealer on a client ---------------------------------------------

void TZZEngine::OnNeuePartie(int players)
{
    // Set before StartMatch, which uses the number for the names on the table.
    Players = std::clamp(players, 2, 4);
    StartMatch();
}

void TZZEngine::OnAusteilen(int startSeat)
{
    NewGame(false, startSeat);
}

void TZZEngine::OnIstDran(int seat, int ruleState)
{
    // Seats index the stacks, where 5 and 6 are the piles, so a number outside 1 ... 4 is dropped.
    if (seat < 1 || seat > 4)
        return;
    CurrentSeat = uint8_t(seat);
    // The Runde states 18 ... 22 are not taken over; the client keeps the rule state it has.
    if (!IsRundeState(ruleState))
        RuleState = ruleState;
    // No advance, since the dealer has already named the seat.
    StartTurn(false, false);
}

void TZZEngine::OnSync(uint32_t seed)
{
    random_.SetSeed(seed);
}
