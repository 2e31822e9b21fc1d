// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's hook for the computer players, which live in a library above
// the engine. The engine calls it on the machine that plays computer seats.
class ComputerPlayer
{
public:
    virtual ~ComputerPlayer() = default;
    // Decides the move of the current seat and hands it to ExecuteMove.
    virtual void ComputerMove() = 0;
    // Suit 1 ... 4 wished with the current seat's Bube, already on the discard pile.
    virtual int ChooseSuit() = 0;
    // The card on top of the draw pile, just drawn, may be laid at once and
    // fits: true to lay it. May arm the Runde announcement first.
    virtual bool PlayDrawnCard() = 0;
};
