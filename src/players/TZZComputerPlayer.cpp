// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/TZZComputerPlayer.h"

#include "engine/TZZDebugLog.h"
#include "engine/TZZEngine.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgWertung.h"
#include "platform/ZZRandom.h"

#include <algorithm>

namespace
{

// The log lines are made only while the log is shown, rarely: kept cold,
// out of the decision's code.
[[gnu::cold]] void LogCard(TableInterface &table, int suit, int value)
{
    table.DebugLogLine(TZZDebugLog::CardLine(QStringLiteral("er hat: "), suit, value));
}
[[gnu::cold]] void LogScore(TableInterface &table, int suit, int value, int score)
{
    table.DebugLogLine(TZZDebugLog::ScoreLine(suit, value, score));
}
[[gnu::cold]] void LogChoice(TableInterface &table, int suit, int value)
{
    table.DebugLogLine(TZZDebugLog::ChoiceLine(suit, value));
}

[[gnu::cold]] void LogHand(TableInterface &table, const TZZKartenStapel &hand)
{
    for (int p = 1; p <= hand.Count(); ++p)
        LogCard(table, hand.At(p).Suit, hand.At(p).Value);
}
[[gnu::cold]] void LogScores(TableInterface &table, const TZZComputerPlayer::Candidates &cands)
{
    for (int i = 0; i < cands.count; ++i)
        LogScore(table, cands.list[i].Suit, cands.list[i].Value, cands.list[i].Score);
}

// The cards of the hand CheckLegal accepts, asked in hand order.
[[gnu::cold]] uint32_t CheckEachCard(TZZEngine &e, const TZZKartenStapel &hand)
{
    uint32_t legal = 0;
    for (int p = 1; p <= hand.Count(); ++p) {
        const TZZKarte &card = hand.At(p);
        if (e.CheckLegal(card.Suit, card.Value, false))
            legal |= 1u << card.Index();
    }
    return legal;
}

// The scoring of the candidates among the legal cards, shared by the
// decision (inlined there) and the person's hint.
[[gnu::always_inline]] inline void ScoreLegal(const TZZEngine &e, int kind, uint32_t legal,
                                               TZZComputerPlayer::Candidates &out)
{
    using Candidate = TZZComputerPlayer::Candidate;
    const TDlgRegeln &r = e.Regeln();
    const TZZKartenStapel &hand = e.Hand(e.CurrentSeat);
    const bool einfach = kind == KindEinfach;
    const bool taktisch = kind == KindTaktisch;

    // The cards of the hand by value, and by suit those that count for the
    // scoring (a Bube does not while it wishes a suit).
    const bool bubeAktiv = r.BubeAktiv();
    const int uncounted = bubeAktiv ? Bube : 0;
    std::array<int, 5> countingOfSuit{};
    std::array<int, 9> allOfValue{};
    // Kept in locals: a store through `out` could change the hand's count.
    const int n = hand.Count();
    int count = 0;
    for (int p = 1; p <= n; ++p) {
        const TZZKarte &card = hand.At(p);
        ++allOfValue[card.Value];
        if (card.Value != uncounted)
            ++countingOfSuit[card.Suit];
        const bool fits = (legal >> card.Index() & 1) != 0;
        // Written either way and kept by the count: whether a card fits is
        // anybody's guess, a branch on it mostly a wrong one. Score and
        // SameValue follow below.
        Candidate &c = out.list[count];
        c.Suit = card.Suit;
        c.Value = card.Value;
        c.Position = p - 1;
        count += fits ? 1 : 0;
    }
    out.count = count;
    const int sieben = allOfValue[Sieben], damen = allOfValue[Dame], koenige = allOfValue[Koenig];

    // The rules in force, read once for all candidates.
    const bool siebenZiehen = r.SiebenZiehen() > 0, siebenWeiter = r.SiebenWeitergeben();
    const bool dameZiehen = r.DameZiehen(), dameWeiter = r.DameWeitergeben();
    const bool dameMitKoenig = r.DameMitKoenig() && taktisch, bubeAufBube = r.BubeAufBube();
    const bool achtAussetzen = r.AchtAussetzen(), neunNochmal = r.NeunDarfNochmal(), asNochmal = r.AsDarfNochmal();
    const TDlgWertung &wertung = e.Wertung();
    // What a candidate's value adds to its score is the same for every card
    // of that value, so it is worked out once per value.
    std::array<int, 9> byValue{};
    for (int v = Sieben; v <= As; ++v)
        byValue[v] = 100 + (taktisch ? wertung.Punkte(v) : 0);
    if (siebenZiehen)
        byValue[Sieben] += sieben > 1 || !siebenWeiter || einfach ? 50 : -50;
    if (dameZiehen)
        byValue[Dame] += damen > 1 || !dameWeiter || einfach ? 50 : -50;
    if (dameMitKoenig) {
        for (int v = Sieben; v <= As; ++v)
            byValue[v] -= 50;
        byValue[Koenig] -= 50;
        if (koenige >= 1)
            byValue[Dame] += 150;
    }
    if (achtAussetzen)
        byValue[Acht] += 50;
    if (neunNochmal)
        byValue[Neun] += 100;
    if (asNochmal)
        byValue[As] += 100;
    // A Bube that wishes a suit scores nothing of its own.
    if (bubeAktiv)
        byValue[Bube] = 100 + (taktisch ? wertung.Punkte(Bube) : 0);
    // Each card of the deck is there once, so a Bube's suit holds no other
    // Bube, and every card counts while no Bube wishes.
    int best = 0;
    for (int i = 0; i < count; ++i) {
        Candidate &c = out.list[i];
        c.SameValue = allOfValue[c.Value];
        int cards = 0;
        if (c.Value == uncounted)
            cards = 0;
        else if (einfach) // the candidate itself counts
            cards = 1;
        else if (c.Value == Bube && bubeAufBube) // the other cards of its suit
            cards = countingOfSuit[c.Suit] - 1;
        else // cards of the candidate's suit or value; the candidate itself once
            cards = countingOfSuit[c.Suit] + allOfValue[c.Value] - 1;
        c.Score = 100 * cards + byValue[c.Value];
        best = std::max(best, c.Value == uncounted ? 0 : c.Score);
    }
    out.best = best;
}

} // namespace

void TZZComputerPlayer::ScoreCandidates(Candidates &out)
{
    TZZEngine &e = engine_;
    TableInterface &table = e.Table();
    const int seat = e.CurrentSeat;
    const TZZKartenStapel &hand = e.Hand(seat);
    const int kind = kind_ < 0 ? e.Teilnehmer().KindOf(seat) : kind_;
    const bool logShown = table.DebugLogShown();
    // The whole hand is judged at once unless an announcement is armed; then
    // each card goes through CheckLegal in hand order, as its first refusal
    // disarms the announcement.
    const uint32_t legal = e.RundeArmed() ? CheckEachCard(e, hand) : e.LegalCards();

    if (logShown)
        LogHand(table, hand);
    ScoreLegal(e, kind, legal, out);
    if (logShown)
        LogScores(table, out);
}

void TZZComputerPlayer::ScoreHand(const TZZEngine &engine, int kind, uint32_t legal, Candidates &out)
{
    ScoreLegal(engine, kind, legal, out);
}

TZZComputerPlayer::Choice TZZComputerPlayer::Choose(const TZZEngine &e, const Candidates &cands, ZZRandom &random)
{
    const TDlgRegeln &r = e.Regeln();
    const int seat = e.CurrentSeat;
    Choice choice;
    if (cands.count > 0 && r.Runde() && (!IsRundeState(e.RuleState) || e.RuleState == seat + 18) &&
        cands.list[0].SameValue >= 2 && e.IsPlainValue(cands.list[0].Value)) {
        choice.runde = true;
        choice.card = &cands.list[0];
    } else if (cands.best > 0) {
        do
            choice.card = &cands.list[random.Draw(uint32_t(cands.count))];
        while (choice.card->Score != cands.best);
    } else if (r.BubeAktiv()) {
        for (int i = 0; i < cands.count && !choice.card; ++i)
            if (cands.list[i].Value == Bube)
                choice.card = &cands.list[i];
    }
    return choice;
}

ZZRandom &TZZComputerPlayer::Random() const
{
    return own_ ? *own_ : engine_.Random();
}

void TZZComputerPlayer::ComputerMove()
{
    TZZEngine &e = engine_;
    const int seat = e.CurrentSeat;
    Candidates cands;
    ScoreCandidates(cands);

    const Choice choice = Choose(e, cands, Random());
    if (choice.runde)
        e.ArmRunde();
    const Candidate *chosen = choice.card;

    TableInterface &table = e.Table();
    if (chosen) {
        e.MoveKind = seat;
        e.MovePos = chosen->Position + 1;
        e.MoveSuit = chosen->Suit;
        e.MoveValue = chosen->Value;
        if (table.DebugLogShown())
            LogChoice(table, chosen->Suit, chosen->Value);
    } else {
        e.MoveKind = TZZEngine::MoveDraw;
        e.MoveSuit = uint8_t(e.DrawPile().SuitAt(0));
        e.MoveValue = uint8_t(e.DrawPile().ValueAt(0));
        if (table.DebugLogShown())
            LogChoice(table, 0, 0);
    }
    e.ExecuteMove();
}

int TZZComputerPlayer::ChooseSuit()
{
    TZZEngine &e = engine_;
    TableInterface &table = e.Table();
    const bool bubeAktiv = e.Regeln().BubeAktiv();
    const TZZKartenStapel &hand = e.Hand(e.CurrentSeat);
    std::array<int, 5> counter{};
    for (int p = 1; p <= hand.Count(); ++p) {
        const TZZKarte &card = hand.At(p);
        if (!(bubeAktiv && card.Value == Bube))
            ++counter[card.Suit];
    }
    if (table.DebugLogShown())
        for (int s = 1; s <= 4; ++s)
            LogScore(table, s, 0, counter[s]);
    const int most = *std::max_element(counter.begin() + 1, counter.end());
    int suit = 0;
    if (most == 0) {
        suit = int(Random().Draw(4)) + 1;
    } else {
        do
            suit = int(Random().Draw(4)) + 1;
        while (counter[suit] != most);
    }
    if (table.DebugLogShown())
        table.DebugLogLine(TZZDebugLog::SuitLine(suit));
    return suit;
}

bool TZZComputerPlayer::PlayDrawnCard()
{
    TZZEngine &e = engine_;
    const TZZKarte *drawn = e.DrawPile().CardAt(0);
    if (drawn && e.BtnRundeVisible && e.RundeAllowed(e.CurrentSeat, drawn->Value, 1))
        e.ResetRunde(true);
    return true;
}
