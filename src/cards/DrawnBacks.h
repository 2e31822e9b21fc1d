// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Card backs of our own drawing, 71 x 96 logical pixels at the given pixel ratio: classic printed
// patterns (lattice, dots, waves, ...) in several colours on a white-bordered card. They complete
// the standard backs where few decks are installed and fill the shipped deck library.
int DrawnBackCount();
// Design 0 ... DrawnBackCount() - 1; empty outside.
QImage DrawnBack(int design, qreal ratio);

// The program's own back, "DECKEL13": a green lattice with the game's monogram.
QImage OwnBack(qreal ratio);
