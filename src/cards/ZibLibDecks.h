// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/ZibLibrary.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

class TCardDrawing;
class TZzlContainer;

// A back in the card-back chooser's strip: its number, its picture and its place in the strip.
struct TBackChoice {
    int Number;
    QImage Picture;
    QPoint Position;
};

class TZibLibDecks : public TZibLibrary
{
public:
    // Backs 1 ... 12 of the built-in deck library come from the drawing state's standard library.
    explicit TZibLibDecks(const TCardDrawing &drawing);

    // The type must be the acceptance code of the title.
    bool AcceptEntry(const QString &type, const QString &title) const override;

    // Back `n` ("DECKEL<n>") of the library file, or its preview ("VORSCHAU") for n <= 0, with the
    // fallbacks to the standard backs (n < 13), the program's own back (n = 13, or any missing n
    // with `fallback`). False when nothing was found; `bitmap` is then empty. Backs get their
    // corners painted in the default green, the preview not.
    bool LoadBackPicture(const QString &file, int n, bool fallback, QImage &bitmap) const;

    // The card-back chooser's strip for the library file: back n = 1, 2, ... while
    // LoadBackPicture (with the fallback for n < 14) succeeds, at left 80 n - 64, top 16.
    QList<TBackChoice> BackStrip(const QString &file) const;

private:
    bool LoadBack(const TZzlContainer *library, int n, bool fallback, QImage &bitmap) const;
    const TCardDrawing &Drawing;
};

// The three lists of the process.
struct TZibLibraries {
    explicit TZibLibraries(const TCardDrawing &drawing) : Decks(drawing) {}
    TZibLibDecks Decks;
    TZibLibCards Cards;
    TZibLibSounds Sounds;
    // Scans the three lists together, each file opened once for all of them.
    void ScanLibraries();
    // How many files the last scan opened.
    int OpenedFiles = 0;
};
