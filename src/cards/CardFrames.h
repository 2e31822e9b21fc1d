// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <vector>

// Size of a card picture and of the card controls, in logical pixels.
inline constexpr int CardWidth = 71;
inline constexpr int CardHeight = 96;

// Largest number of pixels a card travels per frame on each axis.
inline constexpr int MaxAnimationStep = 24;

// The work buffer of a move reaches this far beyond the card on every side. It is larger than the
// largest step, so the old and the new place of the card always lie inside one buffer.
inline constexpr int MoveMargin = 34;

// Clamps a requested animation step to 0 ... MaxAnimationStep; 0 means moves are instant.
int ClampAnimationStep(int step);

// One frame of a card move: the card stood at From and now stands at To; Delta = To - From, the
// offset at which the card is drawn into the work buffer (whose origin lies MoveMargin pixels
// above and left of From).
struct TMoveFrame {
    QPoint From;
    QPoint To;
    QPoint Delta;
};

// The frames of `MoveTo`: both axes advance by the same step per frame until one has arrived,
// the last frame of each axis is shortened so that the card lands exactly, and at least one frame
// is produced even when the card already stands at its target. With step 0 there is no frame:
// the card jumps. Pure arithmetic, no allocation; drawing the frames is the table's business.
class TMoveFrames
{
public:
    TMoveFrames(QPoint from, QPoint to, int step);

    // Fills the next frame; false once the card has landed (or at once for step 0).
    bool Next(TMoveFrame &frame);

private:
    QPoint Position;
    QPoint Target;
    int Dx = 0;
    int Dy = 0;
    bool Started = false;
    bool Instant = false;
};

// All frames of a move at once, for callers that want a list.
std::vector<TMoveFrame> MoveFramesOf(QPoint from, QPoint to, int step);
