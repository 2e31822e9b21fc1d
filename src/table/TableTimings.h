// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Timings a player feels, in one place.
namespace TableTimings
{

// The start-up picture stays this long after all windows exist: long enough
// to read the program's name, short enough not to keep anyone waiting.
constexpr int kSplashMs = 3500;

// Pace of a card move: one frame of the animation step every this many
// milliseconds. At the default step of 16 pixels a move of 300 pixels takes
// 19 frames, about 150 ms: quick, yet the eye can follow the card. A machine
// that draws slower than this drops frames instead of slowing the move down.
constexpr int kMoveFrameMs = 8;

// Frames a second of a card move: the display's refresh rate (59.94 stays
// 59.94), 60 where the screen does not tell. More would draw pictures no one
// sees.
constexpr double MoveRefreshRate(double screenHz)
{
    return screenHz >= 24 && screenHz <= 240 ? screenHz : 60;
}

// While a window the person opened is up, the interim result of a single game
// that ended behind it waits; it looks again this often.
constexpr int kInterimWaitPollMs = 100;

// A seat's label stays marked this long after the seat moved: long enough to
// see who it was when two computer moves follow each other within a second.
constexpr int kSeatMarkMs = 1500;

// A hint stays up this long unless a move or Esc closes it first: time to
// read two words and find the card.
constexpr int kHintMs = 6000;

// After the window's size last changed, the table's pictures are rendered
// again at the new size this much later: while an edge is dragged the
// pictures are only drawn scaled, which takes no time, and a face deck is
// parsed once, not at every step.
constexpr int kRescaleRenderMs = 150;

} // namespace TableTimings
