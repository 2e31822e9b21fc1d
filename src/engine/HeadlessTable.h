// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TZZDebugLog.h"
#include "engine/TableInterface.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class TZZEngine;

// The table without a window: moves are instant, the person's answers come
// from scripts (with plain defaults when a script runs dry), and what the
// engine shows, plays and sends is recorded for the tests. With Record off
// nothing is stored (not even the status texts), so a long run allocates
// nothing here.
class HeadlessTable : public TableInterface
{
public:
    struct Sound {
        int event;
        bool wait;
        bool operator==(const Sound &) const = default;
    };
    enum class Send { Sync, NeuePartie, Austeilen, IstDran, Karte, Ziehen };
    // One network send; the fields a ... d in the order of the send's arguments.
    struct NetRecord {
        Send kind;
        int seat = 0;
        int a = 0, b = 0, c = 0;
        uint32_t seed = 0;
    };
    struct AskPlayAnswer {
        bool lay;
        bool runde;
    };

    bool Record = true;

    // --- scripted answers (defaults: OK, lay the card, keep the preselected suit, OK)
    std::deque<bool> ConfirmAnswers;
    std::deque<AskPlayAnswer> AskPlayAnswers;
    std::deque<int> SuitAnswers;
    std::deque<bool> InterimAnswers;

    // --- what happened
    std::vector<Sound> Sounds;
    QStringList ErrorBoxes;
    QStringList InfoBoxes;
    QStringList Confirms;
    std::vector<int> AskPlayCards;   // card index of every "Karte paßt!" prompt
    std::vector<bool> AskPlayOffers; // whether its "Runde" box was offered
    std::vector<int> SuitPreselections;
    std::vector<NetRecord> Sends;
    std::array<QString, 3> StatusPanels;
    std::array<QString, 5> SeatLabels;
    std::array<bool, 3> MenuEnabled{true, false, false};
    std::array<std::pair<QString, std::optional<int>>, 5> InterimRows;
    std::vector<std::tuple<QString, int, int>> BestListOffers;
    int BestListShown = 0;
    int InterimShown = 0;
    int TurnMarker = 1;
    RuleIcon Icon = RuleIcon::None;
    int RundeTag = 0;
    QString RundeCaption = QStringLiteral("&Runde");
    bool RundeVisible = false;
    bool RundeEnabled = true;
    bool ChatIsOpen = false;
    bool SessionClosed = false;
    int AnimationStep = -1;
    int CardMoves = 0;
    std::vector<TableMove> Moves;

    // The effects and penalties told, counted also with Record off (the
    // trial games read and clear them).
    struct EffectCounts {
        std::array<uint32_t, 9> fired{}; // by card value, 0 = "Runde"
        int largestPenalty = 0;
    };
    EffectCounts Effects;

    TZZDebugLog Log;
    // Called whenever the interim result is shown (the end of a single game).
    std::function<void()> OnInterimResult;
    // Called whenever the best list is shown (the end of a match that is rated).
    std::function<void()> OnBestList;
    // Every network send, also with Record off (the loopback of a test).
    std::function<void(const NetRecord &)> OnSend;

    void ClearRecords();
    // Sound events only, in order.
    std::vector<int> SoundEvents() const;

    // The computer timer fires at once, but from this loop rather than from
    // inside the move that started it, so the stack does not grow with the
    // match. Returns the number of times it fired (at most limit).
    int64_t RunTimers(TZZEngine &engine, int64_t limit = INT64_MAX);
    bool TimerPending() const { return timerPending_; }

    // TableInterface
    void MoveTo(TZZKarte &card, int x, int y) override;
    void CardChanged(const TZZKarte &) override {}
    void CardsArranged(TZZKarte *const *, int) override {}
    void SetAnimationStep(int step) override { AnimationStep = step; }
    // Without records the card calls do nothing, so they are spared.
    bool DrawsCards() const override { return Record; }
    void MoveReported(const TableMove &move) override;
    void PlaySoundEvent(int event, bool wait) override;
    bool DebugLogShown() const override { return Log.Shown(); }
    void DebugLogLine(const QString &line) override { Log.AddLine(line); }
    void SetStatusPanel(int panel, const QString &text) override;
    void ShowTurnMarker(int seat) override { TurnMarker = seat; }
    void ShowRuleIcon(RuleIcon icon) override { Icon = icon; }
    void SetSeatLabel(int seat, const QString &name) override;
    void SetRundeButton(int tag, const QString &caption) override;
    void SetRundeButtonVisible(bool visible) override { RundeVisible = visible; }
    void SetRundeButtonEnabled(bool enabled) override { RundeEnabled = enabled; }
    void EnableMenu(MenuEntry entry, bool enabled) override { MenuEnabled[int(entry)] = enabled; }
    void EffectFired(int value) override
    {
        if (value >= 0 && value < int(Effects.fired.size()))
            ++Effects.fired[value];
    }
    void PenaltyDue(int cards) override { Effects.largestPenalty = std::max(Effects.largestPenalty, cards); }
    void ErrorBox(const QString &text) override;
    void InfoBox(const QString &text) override;
    bool ConfirmBox(const QString &text) override;
    bool AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde) override;
    int ChooseSuitDialog(int preselected) override;
    void SetInterimRow(int seat, const QString &name, std::optional<int> total) override;
    bool ShowInterimResult() override;
    void AddBestListResult(const QString &name, int points, int games) override;
    void ShowBestList() override;
    bool ChatOpen() const override { return ChatIsOpen; }
    void OpenChat() override { ChatIsOpen = true; }
    void CloseChat() override { ChatIsOpen = false; }
    void SendeSync(uint32_t seed) override;
    void SendeNeuePartie(int players) override;
    void SendeAusteilen(int seat) override;
    void SendeIstDran(int seat, int ruleState) override;
    void SendeKarte(int seat, int suit, int value, int ruleState) override;
    void SendeZiehen(int seat, int ruleState, bool played, bool runde) override;
    void CloseSession() override { SessionClosed = true; }
    void StartComputerTimer() override { timerPending_ = true; }
    void StopComputerTimer() override { timerPending_ = false; }

private:
    void Sent(const NetRecord &record);

    bool timerPending_ = false;
};
