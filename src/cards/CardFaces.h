// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/ZzlContainer.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QSvgRenderer;

// Picture identifiers of a card library: 1 ... 13 clubs, 14 ... 26 diamonds, 27 ... 39 hearts,
// 40 ... 52 spades, each run Ace, 2 ... 10, Jack, Queen, King; 54 ... 65 the standard backs.
inline constexpr int FirstBackId = 54;
inline constexpr int StandardBackCount = 12;

// Identifier of the card with suit 1 ... 4 (Karo, Herz, Pik, Kreuz) and value 1 ... 8 (Sieben ...
// As); 0 for anything outside.
int CardBitmapId(int suit, int value);

// Element name of face 1 ... 52 in an SVG card deck ("1_club", "10_heart", "queen_spade"); empty
// outside.
QString CardElementName(int id);

// One SVG card deck file. Elements are rendered on first request, stretched to the requested
// logical size at the given pixel ratio, and kept in memory. With a cache folder, the pictures of
// one device size live in one file there (FaceCacheFile), named by the deck file's path,
// modification time and size and the device size: it is read once, at the first request for that
// size, and written by StoreCache, so that the next start reads one file and parses nothing.
// Thread-safe.
class TSvgDeck
{
public:
    TSvgDeck(QString file, QString cacheFolder);
    ~TSvgDeck();
    TSvgDeck(const TSvgDeck &) = delete;
    TSvgDeck &operator=(const TSvgDeck &) = delete;

    const QString &File() const { return DeckFile; }
    bool Exists() const;
    bool HasElement(const QString &element);

    // The element on a transparent background; empty when the file or the element is missing.
    QImage Render(const QString &element, QSize logical, qreal ratio);

    // Frees the parsed document (large decks take tens of megabytes) and the pictures that their
    // cache file holds (the table keeps its own copies), and gives the memory back to the system;
    // the next render reads the file again or parses again.
    void ReleaseDocument();
    // Writes the cache file of every device size that has pictures rendered since it was read, in
    // one write and one sync each; a failure only costs a render at the next start.
    void StoreCache();

private:
    QString CachePath(QSize device) const;
    QSvgRenderer *Document();
    // Reads the cache file of this device size the first time the size is asked for.
    void LoadCache(QSize device, qreal ratio);

    QString DeckFile;
    QString CacheFolder;
    QString CacheKey;
    QMutex Lock;
    std::unique_ptr<QSvgRenderer> Renderer;
    bool ParseFailed = false;
    // Per device size (width << 32 | height): the pictures by element name.
    QHash<quint64, QHash<QString, QImage>> Rendered;
    QHash<quint64, bool> Dirty;
    // The sizes whose pictures are all in their cache file.
    QSet<quint64> OnDisk;
};

// Where installed SVG card decks are looked for: "carddecks" in every data folder of the system.
QStringList DefaultDeckFolders();

// The SVG file of the deck in folder "svg-<name>" of the first deck folder that has it (as its
// index.desktop names it, else the first *.svgz or *.svg there); empty when none has it.
QString FindSvgDeck(const QStringList &deckFolders, const QString &name);

// $XDG_CACHE_HOME/zibzib/cards.
QString DefaultFaceCacheFolder();

struct TCardFacesOptions {
    QStringList DeckFolders = DefaultDeckFolders();
    // Empty: no disk cache.
    QString CacheFolder = DefaultFaceCacheFolder();
};

// The standard card library: the 52 faces of one installed French-suited SVG deck and twelve
// distinct backs 54 ... 65 taken from further installed decks, completed by backs of our own
// drawing when fewer decks are installed. Without any of the face decks installed it is not
// available.
class TCardFaces
{
public:
    using Options = TCardFacesOptions;

    // The deck preferred for the faces, then the others that may stand in for it.
    static const QStringList &FaceDeckNames();
    // The decks whose backs become 54 ... 65, in that order; an empty name stands for a back of our
    // own drawing.
    static const QStringList &BackDeckNames();

    explicit TCardFaces(Options options = {});
    ~TCardFaces();

    // True while the face deck file exists.
    bool IsAvailable() const;
    QString FaceDeckFile() const;

    // Picture 1 ... 52 or 54 ... 65 at the pixel ratio, 71 x 96 logical pixels; empty otherwise.
    QImage Bitmap(int id, qreal ratio);
    // The table has all the faces it shows at this ratio: the face deck renders the back it lends
    // too, stores its cache file and frees its document, which nothing needs any more.
    void FacesRendered(qreal ratio);

private:
    std::shared_ptr<TSvgDeck> FaceDeck;
    // One entry per standard back: the deck that provides it, or null for a drawn back.
    std::vector<std::shared_ptr<TSvgDeck>> BackDecks;
    std::vector<int> DrawnDesigns;
};
