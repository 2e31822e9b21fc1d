// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ComputerPlayer.h"

#include <array>
#include <cstdint>

class TZZEngine;
class ZZRandom;

// The computer players "Einfach" and "Taktisch": one scoring procedure with
// a random tie-break, the suit choice after a Bube, and the decision on a
// card just drawn. Everything it decides goes through the engine's pending
// move and ExecuteMove, like the local player's moves.
class TZZComputerPlayer : public ComputerPlayer
{
public:
    struct Candidate {
        uint8_t Suit;
        uint8_t Value;
        int Position; // 0-based position in the hand
        int Score;
        int SameValue; // cards of the hand with this value, the candidate included
    };
    // The legal cards of the current seat's hand, scored; no allocation.
    struct Candidates {
        std::array<Candidate, 32> list; // the first count entries are valid
        int count = 0;
        int best = 0; // the highest score above 0 of a card that wishes no suit, else 0
    };

    explicit TZZComputerPlayer(TZZEngine &engine) : engine_(engine) {}
    // A player of the local seat (a network client's bot): its own strength
    // (1 "Einfach", 2 "Taktisch") rather than the seat's kind, and a generator
    // of its own, since the dealer keeps the engine's in sync.
    void PlayAs(int kind, ZZRandom *own)
    {
        kind_ = kind;
        own_ = own;
    }

    void ComputerMove() override;
    int ChooseSuit() override;
    bool PlayDrawnCard() override;

    // Collects and scores the candidates of the current seat (steps shared
    // by the move decision and the tests).
    void ScoreCandidates(Candidates &out);
    // The same scoring for a player of this kind among the cards of the legal
    // set (bit CardIndex), writing no log line: the person's hint.
    static void ScoreHand(const TZZEngine &engine, int kind, uint32_t legal, Candidates &out);
    // The card chosen from the scored candidates: with the Runde announced,
    // by the best score (ties drawn from random), the first wishing Bube, or
    // none (a draw).
    struct Choice {
        const Candidate *card = nullptr;
        bool runde = false;
    };
    static Choice Choose(const TZZEngine &engine, const Candidates &cands, ZZRandom &random);

private:
    ZZRandom &Random() const;

    TZZEngine &engine_;
    ZZRandom *own_ = nullptr;
    int kind_ = -1; // -1: the seat's kind
};
