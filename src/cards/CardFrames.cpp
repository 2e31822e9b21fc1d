// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CardFrames.h"

#include <algorithm>
#include <cstdlib>

int ClampAnimationStep(int step)
{
    return std::clamp(step, 0, MaxAnimationStep);
}

TMoveFrames::TMoveFrames(QPoint from, QPoint to, int step) : Position(from), Target(to)
{
    const int s = ClampAnimationStep(step);
    Instant = s == 0;
    // The direction is fixed once at the start; the magnitude only shrinks for the landing frame.
    Dx = from.x() < to.x() ? s : -s;
    Dy = from.y() < to.y() ? s : -s;
}

namespace
{
// One axis of a frame: a full step while the distance is larger, else the exact rest.
void Advance(int &position, int &delta, int target)
{
    if (std::abs(delta) < std::abs(position - target)) {
        position += delta;
    } else {
        delta = target - position;
        position = target;
    }
}
} // namespace

bool TMoveFrames::Next(TMoveFrame &frame)
{
    if (Instant || (Started && Position == Target))
        return false;
    Started = true;
    frame.From = Position;
    int x = Position.x();
    int y = Position.y();
    Advance(x, Dx, Target.x());
    Advance(y, Dy, Target.y());
    Position = QPoint(x, y);
    frame.To = Position;
    frame.Delta = QPoint(Dx, Dy);
    return true;
}

std::vector<TMoveFrame> MoveFramesOf(QPoint from, QPoint to, int step)
{
    std::vector<TMoveFrame> frames;
    TMoveFrames moves(from, to, step);
    TMoveFrame frame;
    while (moves.Next(frame))
        frames.push_back(frame);
    return frames;
}
