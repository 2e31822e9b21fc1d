// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HeadlessTable.h"

#include "engine/TZZEngine.h"
#include "engine/TZZKarte.h"

// Stands in for the game table: calls that show or report something store it, and questions are
// answered from queues that are used up from the front. Record gates the growing lists, but the
// queues, callbacks and some plain state work without it. Network sends funnel through Sent, and
// computer moves wait for RunTimers, which the caller must run. ClearRecords empties the recorded
// lists and zeroes their counters, leaving queued answers, status texts, labels and Effects as
// they are.
void HeadlessTable::ClearRecords()
{
    Sounds.clear();
    ErrorBoxes.clear();
    InfoBoxes.clear();
    Confirms.clear();
    AskPlayCards.clear();
    AskPlayOffers.clear();
    SuitPreselections.clear();
    Sends.clear();
    BestListOffers.clear();
    BestListShown = 0;
    InterimShown = 0;
    CardMoves = 0;
    Moves.clear();
}

void HeadlessTable::MoveReported(const TableMove &move)
{
    if (Record)
        Moves.push_back(move);
}

std::vector<int> HeadlessTable::SoundEvents() const
{
    std::vector<int> events;
    for (const Sound &s : Sounds)
        events.push_back(s.event);
    return events;
}

// Nothing here clears the pending flag: the loop ends when the engine's call stops the timer, or
// at `limit`, which bounds a match that keeps it running.
int64_t HeadlessTable::RunTimers(TZZEngine &engine, int64_t limit)
{
    int64_t fired = 0;
    while (timerPending_ && fired < limit) {
        ++fired;
        engine.TimerComputerTimer();
    }
    return fired;
}

void HeadlessTable::MoveTo(TZZKarte &, int, int)
{
    if (Record)
        ++CardMoves;
}

void HeadlessTable::PlaySoundEvent(int event, bool wait)
{
    if (Record)
        Sounds.push_back({event, wait});
}

void HeadlessTable::SetStatusPanel(int panel, const QString &text)
{
    if (!Record || panel < 0 || panel >= int(StatusPanels.size()))
        return;
    // The same name or rule text each turn: no reference count to change.
    QString &shown = StatusPanels[panel];
    // Compares buffer addresses, not characters; equal text in another buffer is still assigned.
    if (shown.constData() != text.constData() || shown.size() != text.size())
        shown = text;
}

void HeadlessTable::SetSeatLabel(int seat, const QString &name)
{
    // Seats count from 1; element 0 of the five stays unused here, and other numbers are ignored.
    if (seat >= 1 && seat <= 4)
        SeatLabels[seat] = name;
}

void HeadlessTable::SetRundeButton(int tag, const QString &caption)
{
    RundeTag = tag;
    RundeCaption = caption;
}

void HeadlessTable::ErrorBox(const QString &text)
{
    if (Record)
        ErrorBoxes.append(text);
}

void HeadlessTable::InfoBox(const QString &text)
{
    if (Record)
        InfoBoxes.append(text);
}

bool HeadlessTable::ConfirmBox(const QString &text)
{
    if (Record)
        Confirms.append(text);
    // An answer is used up even with Record off.
    if (ConfirmAnswers.empty())
        return true;
    const bool answer = ConfirmAnswers.front();
    ConfirmAnswers.pop_front();
    return answer;
}

bool HeadlessTable::AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde)
{
    if (Record) {
        AskPlayCards.push_back(card.Index());
        AskPlayOffers.push_back(rundeOffered);
    }
    AskPlayAnswer answer{true, false};
    if (!AskPlayAnswers.empty()) {
        answer = AskPlayAnswers.front();
        AskPlayAnswers.pop_front();
    }
    // The box can be ticked only when it was offered.
    runde = answer.runde && rundeOffered;
    return answer.lay;
}

int HeadlessTable::ChooseSuitDialog(int preselected)
{
    if (Record)
        SuitPreselections.push_back(preselected);
    // A scripted suit is returned as it stands, without a range check.
    if (SuitAnswers.empty())
        return preselected;
    const int suit = SuitAnswers.front();
    SuitAnswers.pop_front();
    return suit;
}

void HeadlessTable::SetInterimRow(int seat, const QString &name, std::optional<int> total)
{
    if (seat >= 1 && seat <= 4)
        InterimRows[seat] = {name, total};
}

bool HeadlessTable::ShowInterimResult()
{
    ++InterimShown;
    // The callback runs before the queue is looked at, so it can still supply the answer to this
    // very call.
    if (OnInterimResult)
        OnInterimResult();
    if (InterimAnswers.empty())
        return true;
    const bool ok = InterimAnswers.front();
    InterimAnswers.pop_front();
    return ok;
}

void HeadlessTable::AddBestListResult(const QString &name, int points, int games)
{
    if (Record)
        BestListOffers.emplace_back(name, points, games);
}

void HeadlessTable::ShowBestList()
{
    ++BestListShown;
    if (OnBestList)
        OnBestList();
}

void HeadlessTable::Sent(const NetRecord &record)
{
    if (Record)
        Sends.push_back(record);
    // Outside the Record test, and after it, so a callback finds the send already in Sends when
    // recording.
    if (OnSend)
        OnSend(record);
}

void HeadlessTable::SendeSync(uint32_t seed)
{
    NetRecord r{Send::Sync};
    r.seed = seed;
    Sent(r);
}

void HeadlessTable::SendeNeuePartie(int players)
{
    Sent({Send::NeuePartie, 0, players});
}

void HeadlessTable::SendeAusteilen(int seat)
{
    Sent({Send::Austeilen, seat});
}

void HeadlessTable::SendeIstDran(int seat, int ruleState)
{
    Sent({Send::IstDran, seat, ruleState});
}

void HeadlessTable::SendeKarte(int seat, int suit, int value, int ruleState)
{
    Sent({Send::Karte, seat, suit, value, ruleState});
}

void HeadlessTable::SendeZiehen(int seat, int ruleState, bool played, bool runde)
{
    // Flags become 1 or 0: seat 3, rule state 2, played, no Runde gives seat 3, a 2, b 1, c 0.
    Sent({Send::Ziehen, seat, ruleState, played ? 1 : 0, runde ? 1 : 0});
}
