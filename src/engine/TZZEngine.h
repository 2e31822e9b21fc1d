// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TZZKarte.h"
#include "engine/TZZKartenStapel.h"
#include "engine/TableInterface.h"

#include <QString>

#include <array>
#include <cstdint>

class ComputerPlayer;
class TDlgAllgemein;
class TDlgRegeln;
class TDlgTeilnehmer;
class TDlgWertung;
class ZZRandom;

// The game half of the main window: the 32 cards, the six stacks, the match
// with its single games and turns, card effects, move legality, the local
// player's moves and move execution. Headless and deterministic: it reaches
// the table only through TableInterface and draws random numbers only from
// the generator it is given.
class TZZEngine
{
public:
    // Stack indices.
    enum { DiscardPileIndex = 5, DrawPileIndex = 6 };
    // Game modes.
    enum { NoMatch = 0, Alone = 1, Client = 2, Dealer = 3 };
    // MoveKind of a draw or pass.
    enum { MoveDraw = 6 };

    TZZEngine(TableInterface &table, TDlgRegeln &regeln, TDlgWertung &wertung, TDlgTeilnehmer &teilnehmer,
              TDlgAllgemein &allgemein, ZZRandom &random);
    TZZEngine(const TZZEngine &) = delete;
    TZZEngine &operator=(const TZZEngine &) = delete;

    void SetComputerPlayer(ComputerPlayer *player) { computer_ = player; }

    // --- state (indices 1 ... 4 are seats; index 0 of the seat arrays is unused)
    CardTable Cards;
    std::array<TZZKartenStapel, 7> Stacks;
    uint8_t CurrentSeat = 0;
    std::array<int32_t, 5> Totals{};
    std::array<int32_t, 5> GamePoints{};
    int32_t MoveKind = 0;
    int32_t MovePos = 0;
    uint8_t MoveSuit = 0;
    uint8_t MoveValue = 0;
    uint8_t RemoteWish = 0;
    bool RemotePlayDrawn = false;
    bool RemoteRunde = false;
    int32_t GameMode = NoMatch;
    int32_t Players = 0;
    int32_t RuleState = 0;
    int32_t TurnCounter = 0;
    int32_t Phase = 0;
    int32_t GamesPlayed = 0;
    int32_t FirstFinisher = 0;
    uint8_t Direction = 1;
    // The "Runde" button: its tag (1 = announcement armed), caption, visibility.
    int BtnRundeTag = 0;
    QString BtnRundeCaption;
    bool BtnRundeVisible = false;

    TZZKartenStapel &Hand(int seat) { return Stacks[seat]; }
    const TZZKartenStapel &Hand(int seat) const { return Stacks[seat]; }
    TZZKartenStapel &DiscardPile() { return Stacks[DiscardPileIndex]; }
    const TZZKartenStapel &DiscardPile() const { return Stacks[DiscardPileIndex]; }
    TZZKartenStapel &DrawPile() { return Stacks[DrawPileIndex]; }
    const TZZKartenStapel &DrawPile() const { return Stacks[DrawPileIndex]; }

    TDlgRegeln &Regeln() const { return regeln_; }
    TDlgWertung &Wertung() const { return wertung_; }
    TDlgTeilnehmer &Teilnehmer() const { return teilnehmer_; }
    TDlgAllgemein &Allgemein() const { return allgemein_; }
    ZZRandom &Random() const { return random_; }
    TableInterface &Table() const { return table_; }

    // --- seats
    bool IsLocalSeat(int seat) const;
    bool IsComputerSeat(int seat) const;
    bool IsRemoteSeat(int seat) const;
    bool ActsForCurrentSeat() const;
    // Whose moves this machine sends: a client its own player's, the dealer
    // every seat's, a move from a client relayed as the dealer's table made it.
    bool ReportsCurrentSeat() const { return GameMode == Dealer || ActsForCurrentSeat(); }
    // The local player is on turn in a running single game (after a match,
    // or while a client waits, nobody is).
    bool LocalSeatOnTurn() const { return Phase == 2 && IsLocalSeat(CurrentSeat); }
    // A move from another machine is taken only for the seat on turn, and
    // only when that seat is played at another machine and no move is under way.
    bool RemoteSeatOnTurn(int seat) const;
    // The single game of this deal is over: a seat went out and no second
    // one is waited for (the interim result shows, or the next deal is due).
    bool SingleGameOver() const;

    // --- match, single games, turns
    // First showing of the window: names, all cards shuffled on the draw pile,
    // the "Runde" button by the rule option.
    void FormShow();
    void GatherAndShuffle(bool fresh);
    void Deal(int startSeat, int players, int cards);
    void PrepareMatch();
    void StartMatch();
    void NewGame(bool local, int startSeat);
    // Status panel 0 during a match: "Spiel <game> von <games>".
    static QString ProgressText(int game, int games);
    void StartTurn(bool local, bool advance);
    int SeatsWithCards() const;
    void NextSeat();
    // NextSeat for a caller that knows some hand still holds cards.
    void StepToNextSeat();
    void AdvanceTurn();
    void SeatFinished();
    void EndMatch();
    void EndSession();
    int ShowTurn(int seat);
    void ShowNames();
    // The "Runde" button follows the rule option.
    void ShowRundeButton();
    // "&Abbrechen".
    void MenuAbbrechenClick();
    // Closing the window: false when the person keeps it open.
    bool FormCloseQuery();
    // The one-shot computer timer fired.
    void TimerComputerTimer();

    // --- card effects and legality
    // Why a card may not be laid: the sound event and the hint.
    struct Refusal {
        int soundEvent;
        const char16_t *text;
    };
    // The legality test: nullptr when the card may be laid on the discard pile.
    const Refusal *Judge(int suit, int value) const;
    // The cards Judge accepts, as a set of card indices (bit CardIndex), for
    // a whole hand at once. Only while no announcement is armed: an armed one
    // refuses by value and its first refusal disarms it, so then each card
    // has to go through CheckLegal in turn.
    uint32_t LegalCards() const;
    // Judge, telling a refusal (sound and message) only with report; a card
    // refused by an armed "Runde" disarms it either way.
    bool CheckLegal(int suit, int value, bool report)
    {
        const Refusal *refusal = Judge(suit, value);
        if (!refusal)
            return true;
        Refused(*refusal, report);
        return false;
    }
    void ReportViolation(int soundEvent, const QString &text);
    void ApplyCardEffect();
    bool EffectAllowed(bool lastCardCounts) const;
    void ClearRule();
    void ChainSound(int n);
    void PenaltyDraw(bool includeFirst);
    bool IsPlainValue(int value) const;
    bool RundeAllowed(int seat, int value, int minimum) const;
    void ShowRuleState();
    bool RundeArmed() const { return BtnRundeTag == 1; }

    // --- the local player
    // A click on the card control: only an enabled card reports it.
    void ClickCard(int index);
    // The card-clicked notification with the card index.
    void KarteGeklickt(int index);
    void PlayCard(int suit, int value);
    void Aussetzen();
    // fromButton: the person clicked the button (rather than a reset re-arming it).
    void BtnRundeClick(bool fromButton);
    // Whether the person may announce a Runde with the button: not in a
    // network match while another seat's Runde is in force.
    bool RundeOffered() const;
    void ResetRunde(bool arm)
    {
        // At every turn: mostly nothing is armed and nothing is to be armed.
        if (BtnRundeTag != 0 || arm)
            ResetArmedRunde(arm);
    }
    // Arms the announcement without touching the caption (computer, network).
    void ArmRunde();

    // --- move execution
    void ExecuteMove();
    void DrawOne();
    void AfterPlay();
    void ReportDraw();
    // The rules let a seat lay the card it draws now (the card itself aside).
    bool MayLayDrawnCard() const;
    // A draw now takes a card from the pile that the seat may lay at once.
    bool DrawnCardFits();
    void RemoteCard(int seat, int suit, int value, int ruleState);
    void RemoteDraw(int seat, int ruleState, bool played, bool runde);

    // --- records of the dealer, as the network layer delivers them on a client
    void OnNeuePartie(int players);
    void OnAusteilen(int startSeat);
    void OnIstDran(int seat, int ruleState);
    void OnSync(uint32_t seed);

private:
    bool LogShown() const { return table_.DebugLogShown(); }
    void Log(const QString &line) { table_.DebugLogLine(line); }
    // The prefixes are literals: while the log is hidden nothing is made.
    void LogCard(const char16_t *prefix, const TZZKarte *card)
    {
        if (LogShown())
            LogCardLine(prefix, card);
    }
    void LogNumber(const char16_t *prefix, int number, const char16_t *suffix = u"")
    {
        if (LogShown())
            LogNumberLine(prefix, number, suffix);
    }
    // The line makers run only while the log is shown, rarely: kept cold,
    // out of the turn's code.
    [[gnu::cold]] void LogText(const char16_t *text);
    [[gnu::cold]] void LogCardLine(const char16_t *prefix, const TZZKarte *card);
    [[gnu::cold]] void LogNumberLine(const char16_t *prefix, int number, const char16_t *suffix);
    void Refused(const Refusal &refusal, bool report);
    // Tells the table what a seat did, when it draws the cards.
    void Report(TableMove::Kind kind, int seat, int suit = 0, int value = 0, int count = 0, int reason = 0)
    {
        if (reportMoves_)
            ReportMove(TableMove{kind, uint8_t(seat), uint8_t(suit), uint8_t(value), count, reason});
    }
    void ReportMove(const TableMove &move);
    // The cards the seat on turn drew since the last report, told as one move.
    void ReportDraws()
    {
        if (drawnInTurn_ != 0) {
            Report(TableMove::Drew, CurrentSeat, 0, 0, drawnInTurn_);
            drawnInTurn_ = 0;
        }
    }
    [[gnu::noinline]] void ShowChangedRuleState();
    void ResetArmedRunde(bool arm);
    void SetRundeTag(int tag, const QString &caption);
    static bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
    bool FirstRound() const { return TurnCounter != 0 && TurnCounter <= Players; }
    bool Suppressed() const;
    int WishFor();
    const QString &RuleText(int ruleState);

    TableInterface &table_;
    TDlgRegeln &regeln_;
    TDlgWertung &wertung_;
    TDlgTeilnehmer &teilnehmer_;
    TDlgAllgemein &allgemein_;
    ZZRandom &random_;
    ComputerPlayer *computer_ = nullptr;
    // Set at the match start from DrawsCards: only such a table hears of moves.
    bool reportMoves_ = false;
    int drawnInTurn_ = 0;

    // Substituted texts of the rule states 1 ... 5 for status panel 2, made
    // again only when the names in force change, so turns do not allocate.
    // The rule state whose icon and text the table shows, and the names they
    // were made with.
    static constexpr int kNothingShown = INT32_MIN;
    int shownRuleState_ = kNothingShown;
    unsigned shownRuleNames_ = 0;
    std::array<QString, 6> ruleTexts_;
    unsigned ruleTextGeneration_ = 0;
    bool ruleTextsMade_ = false;
};

inline bool IsRundeState(int ruleState)
{
    return ruleState >= 18 && ruleState <= 22;
}
