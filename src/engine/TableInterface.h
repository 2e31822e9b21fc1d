// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class TZZKarte;

// Icons the rule indicator can show; None hides it and keeps the last picture.
enum class RuleIcon {
    None,
    Karo,
    Herz,
    Pik,
    Kreuz,
    Schell,
    Laub,
    Eichel,
    Dame,
    Darf,
    Muss,
    Aussetz,
    Ziehen,
    Runde,
    Any
};

// Menu entries whose enabled state the engine drives.
enum class MenuEntry { Starten, Chat, Zwischenstand };

// What a seat just did, as a table tells it to the person.
struct TableMove {
    enum Kind : uint8_t {
        Dealt,     // a single game began: count = its number, suit/value = the start card
        Laid,      // seat laid suit/value from its hand
        LaidDrawn, // seat laid the card it had just drawn
        Drew,      // seat drew count cards (a draw, a penalty)
        SatOut,    // seat was skipped by an Acht
        Passed,    // seat passed: reason 8 (Acht), 6 (may lay again) or 0 (nothing to draw)
        Wished,    // seat wished suit
        Runde,     // seat announced the Runde on value
        Finished,  // seat laid its last card: count = its place
        GameWon,   // single game count ended, seat finished first
    };
    Kind kind;
    uint8_t seat = 0;
    uint8_t suit = 0;
    uint8_t value = 0;
    int count = 0;
    int reason = 0;
};

// Everything the engine needs from the table, and nothing more. The main window
// implements it with real widgets; HeadlessTable implements it for tests,
// the simulator and the benchmark. All calls come on the one UI thread; the
// prompts and boxes are modal and return the person's answer.
class TableInterface
{
public:
    virtual ~TableInterface() = default;

    // --- cards ---------------------------------------------------------------
    // Animates the card (already in front) from its current place to (x, y);
    // returns when it has arrived. The card's model is updated afterwards.
    virtual void MoveTo(TZZKarte &card, int x, int y) = 0;
    // Face, enabled state, visibility, place or stacking order of the card changed.
    virtual void CardChanged(const TZZKarte &card) = 0;
    // Cards of one stack were laid out again, bottom card first, each now in
    // front of the ones before it: their places and stacking orders changed.
    // Only the cards whose place changed are passed.
    virtual void CardsArranged(TZZKarte *const *cards, int count)
    {
        for (int i = 0; i < count; ++i)
            CardChanged(*cards[i]);
    }
    // Animation step of card moves, already clamped to 0 ... 24 (0 = instant).
    virtual void SetAnimationStep(int step) = 0;
    // Whether the table draws the cards, asked at every match start: one
    // that does not is told nothing of card moves and changes in the match,
    // nor of the moves below.
    virtual bool DrawsCards() const { return true; }
    // A seat moved (or the single game began or ended); told after the
    // card has arrived and before its effect is applied.
    virtual void MoveReported(const TableMove &move) = 0;

    // --- sound ---------------------------------------------------------------
    // Plays sound event 1 ... 26; with wait it returns when the sound has ended.
    virtual void PlaySoundEvent(int event, bool wait) = 0;

    // --- debug log -----------------------------------------------------------
    // Whether the debug log is shown; while false no line is even formatted.
    virtual bool DebugLogShown() const = 0;
    // One finished debug log line (appended only while the log is shown).
    virtual void DebugLogLine(const QString &line) = 0;

    // --- indicators ----------------------------------------------------------
    // Status panel 0 (progress), 1 (whose turn) or 2 (rule in force).
    virtual void SetStatusPanel(int panel, const QString &text) = 0;
    // Shows the turn marker of seat 1 ... 4 and hides the others; 0 hides all.
    virtual void ShowTurnMarker(int seat) = 0;
    // Shows the rule icon, or hides it for RuleIcon::None.
    virtual void ShowRuleIcon(RuleIcon icon) = 0;
    // The label of seat 1 ... 4 shows this name.
    virtual void SetSeatLabel(int seat, const QString &name) = 0;
    // The "Runde" button's announcement tag (0 or 1) and caption.
    virtual void SetRundeButton(int tag, const QString &caption) = 0;
    // The "Runde" button is shown (true) or hidden.
    virtual void SetRundeButtonVisible(bool visible) = 0;
    // The "Runde" button takes clicks (true) or is greyed.
    virtual void SetRundeButtonEnabled(bool enabled) = 0;
    // Enables or disables a menu entry.
    virtual void EnableMenu(MenuEntry entry, bool enabled) = 0;

    // --- what took place, for counting (the window ignores it) -----------------
    // The effect of a card took place (not when the rules suppressed it or
    // it changed nothing): value 1 ... 8 of the card, 0 for a "Runde"
    // announced. A change of direction is one too.
    virtual void EffectFired(int value) { (void)value; }
    // A draw penalty of this many cards is to be drawn (an empty draw pile
    // may cut it short).
    virtual void PenaltyDue(int cards) { (void)cards; }

    // --- boxes and prompts -----------------------------------------------------
    // Error message box with OK (text already substituted).
    virtual void ErrorBox(const QString &text) = 0;
    // Information message box with OK.
    virtual void InfoBox(const QString &text) = 0;
    // Confirmation box with OK and Cancel; true on OK ("Wirklich abbrechen? ...").
    virtual bool ConfirmBox(const QString &text) = 0;
    // "Karte paßt!": offers the drawn card; true to lay it. runde receives the
    // state of the "Runde" box, which is enabled only when rundeOffered.
    virtual bool AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde) = 0;
    // "Welche Farbe jetzt?": preselected suit 1 ... 4 -> chosen suit 1 ... 4
    // (closing without a button keeps the preselection).
    virtual int ChooseSuitDialog(int preselected) = 0;

    // --- results ---------------------------------------------------------------
    // Row of seat 1 ... 4 of the interim result: name and match total; an
    // empty row (no total) for a seat that does not play.
    virtual void SetInterimRow(int seat, const QString &name, std::optional<int> total) = 0;
    // Shows the interim result modally; true for OK, false for the cancel result.
    virtual bool ShowInterimResult() = 0;
    // Offers one match result to the best list.
    virtual void AddBestListResult(const QString &name, int points, int games) = 0;
    // Shows the best list with the offered results.
    virtual void ShowBestList() = 0;

    // --- chat ------------------------------------------------------------------
    // Whether the chat window is open; opening and closing it as its menu command.
    virtual bool ChatOpen() const = 0;
    virtual void OpenChat() = 0;
    virtual void CloseChat() = 0;

    // --- network (called only in a network match) ------------------------------
    // The dealer's current random seed.
    virtual void SendeSync(uint32_t seed) = 0;
    // A new match with this many seats begins.
    virtual void SendeNeuePartie(int players) = 0;
    // A single game begins with this start seat.
    virtual void SendeAusteilen(int seat) = 0;
    // The seat is on turn under this rule state.
    virtual void SendeIstDran(int seat, int ruleState) = 0;
    // The seat laid this card; ruleState is the state after it.
    virtual void SendeKarte(int seat, int suit, int value, int ruleState) = 0;
    // The seat drew; played: it laid the drawn card at once; runde: with the announcement.
    virtual void SendeZiehen(int seat, int ruleState, bool played, bool runde) = 0;
    // Ends the network session (match end).
    virtual void CloseSession() = 0;

    // --- computer timer ----------------------------------------------------------
    // Starts the one-shot computer timer; when it fires the table calls
    // TZZEngine::TimerComputerTimer. Starting it again restarts it.
    virtual void StartComputerTimer() = 0;
    // Stops it; a stopped timer does not fire.
    virtual void StopComputerTimer() = 0;
};
