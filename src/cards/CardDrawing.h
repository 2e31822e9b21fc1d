// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/CardFaces.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class TZzlContainer;

// A loaded card-picture library: the standard faces or a card library container. An invalid
// handle stands for a failed load.
class TCardLibraryHandle
{
public:
    TCardLibraryHandle() = default;
    TCardLibraryHandle(TCardLibraryHandle &&) noexcept;
    TCardLibraryHandle &operator=(TCardLibraryHandle &&) noexcept;
    ~TCardLibraryHandle();

    bool IsValid() const { return Standard || Container; }
    // Picture `id` (1 ... 52 faces, 54 ... 65 backs of the standard library) at the pixel ratio,
    // 71 x 96 logical pixels; empty when the library lacks it.
    QImage Bitmap(int id, qreal ratio) const;

private:
    friend class TCardDrawing;
    TCardFaces *Standard = nullptr;
    std::unique_ptr<TZzlContainer> Container;
};

// The card drawing state of the process: the shared back picture, the card library in use, the
// table colour the card corners are blended into and the animation step, with the operations on
// them. The pictures of the 32 card controls belong to the table; where an operation reaches
// them, a signal tells the table what to do.
class TCardDrawing : public QObject
{
    Q_OBJECT
public:
    // The name that stands for the standard card library.
    static const QString StandardLibrary;
    static const QColor DefaultGreen;

    explicit TCardDrawing(TCardFaces::Options faces = {}, QObject *parent = nullptr);
    ~TCardDrawing() override;

    QImage CardBack;
    QString CardLibraryFile = StandardLibrary;
    QColor TableColour = DefaultGreen;
    int AnimationStep = 24;

    // Device pixel ratio at which faces and backs are rendered (the table's screen).
    qreal PixelRatio() const { return Ratio; }
    void SetPixelRatio(qreal ratio);

    // The library file name from the library list; empty chooses the standard library. Faces are
    // not reloaded here.
    void SetCardLibrary(const QString &file);
    // The standard library when `standard`, else CardLibraryFile (a container in the library
    // folders).
    TCardLibraryHandle LoadCardLibrary(bool standard) const;
    void FreeCardLibrary(TCardLibraryHandle &handle) const;
    // Whether the standard library can be loaded; asked at every activation of the table.
    bool CardLibraryAvailable() const;

    // Sets three pixels in each corner of the picture (the ones outside the curved corner of a
    // card) to the default green or the table colour. At a pixel ratio above 1 every device pixel
    // of those logical pixels is set.
    void PaintCorners(QImage &bitmap, bool defaultGreen) const;
    static void PaintCorners(QImage &bitmap, const QColor &colour);
    // Qt::red would silently pick the bool overload above.
    static void PaintCorners(QImage &bitmap, Qt::GlobalColor colour) = delete;

    // The face of the card with suit 1 ... 4 and value 1 ... 8 from CardLibraryFile, its corners
    // in the table colour; empty when the library or the picture is missing. The library is
    // released again in every case.
    QImage LoadFace(int suit, int value) const;
    // faceLoaded for the 32 cards in index order, at once.
    void ReloadFaces();
    // The same without blocking: the faces follow one per pass of the event loop, so the table can
    // paint its first frame (whose cards lie face down) before all faces are rendered. A newer
    // reload cancels an unfinished one.
    void ReloadFacesLater();
    bool ReloadPending() const;
    // While held, ReloadFacesLater only remembers its work: at start-up the first frame of the
    // table, whose cards lie face down, must not wait for a deck to be parsed.
    void HoldFaces(bool hold);

    // Paints the corners of CardBack in the table colour and asks the table to show it on every
    // face-down card again.
    void RefreshBacks();
    // A new table colour: the corners of CardBack, then those of every card picture (through
    // tableColourChanged). The colour already in force changes nothing.
    void SetTableColour(const QColor &colour);
    void SetAnimationStep(int step);

    // The program's own back "DECKEL13" at the current pixel ratio.
    QImage OwnBack() const;

    // The standard library itself, for the back loader and the library maker.
    TCardFaces &StandardFaces() { return *Faces; }

signals:
    // The face of card `index` (0 ... 31) was loaded: the table stores it as the card's face
    // picture and shows it when the card lies face up.
    void faceLoaded(int index, const QImage &face);
    // Every face-down card shows CardBack again.
    void backsRefreshed();
    // Every card picture (face picture and displayed picture, in card index order) gets its
    // corners painted in the new colour with PaintCorners; pictures are not reloaded.
    void tableColourChanged(const QColor &colour);

private:
    void LoadNextFace();

    std::unique_ptr<TCardFaces> Faces;
    qreal Ratio = 1.0;
    QTimer *ReloadTimer = nullptr;
    int NextReload = 32;
    bool Held = false;
    TCardLibraryHandle ReloadLibrary;
};
