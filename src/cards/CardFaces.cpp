// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CardFaces.h"

#include "cards/CardFrames.h"
#include "cards/FaceCacheFile.h"
#include "cards/DrawnBacks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTextStream>

#include <array>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{
// Bump when the rendering or the cache file changes, so that old cached pictures are not used any
// more.
constexpr int RenderVersion = 2;

quint64 SizeKey(QSize device)
{
    return quint64(quint32(device.width())) << 32 | quint32(device.height());
}

// Suit runs of the identifiers: base identifier per suit 1 ... 4 (Karo, Herz, Pik, Kreuz).
constexpr std::array<int, 5> SuitBase = {0, 14, 27, 40, 1};
// Element suffix of each run, in identifier order (clubs, diamonds, hearts, spades).
const std::array<const char *, 4> RunSuit = {"club", "diamond", "heart", "spade"};
// Element prefix of the positions Ace, 2 ... 10, Jack, Queen, King.
const std::array<const char *, 13> RunValue = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                               "8", "9", "10", "jack", "queen", "king"};
} // namespace

int CardBitmapId(int suit, int value)
{
    if (suit < 1 || suit > 4 || value < 1 || value > 8)
        return 0;
    // The As opens each run; Sieben ... König are the positions 7 ... King, offsets 6 ... 12.
    const int offset = value == 8 ? 0 : value + 5;
    return SuitBase[suit] + offset;
}

QString CardElementName(int id)
{
    if (id < 1 || id > 52)
        return {};
    return QStringLiteral("%1_%2").arg(QLatin1String(RunValue[(id - 1) % 13]), QLatin1String(RunSuit[(id - 1) / 13]));
}

TSvgDeck::TSvgDeck(QString file, QString cacheFolder) : DeckFile(std::move(file)), CacheFolder(std::move(cacheFolder))
{
    const QFileInfo info(DeckFile);
    const QString identity = QStringLiteral("%1|%2|%3|%4")
                                 .arg(info.absoluteFilePath())
                                 .arg(info.lastModified().toMSecsSinceEpoch())
                                 .arg(info.size())
                                 .arg(RenderVersion);
    CacheKey = QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex());
}

TSvgDeck::~TSvgDeck()
{
    StoreCache();
}

bool TSvgDeck::Exists() const
{
    return QFileInfo(DeckFile).isFile();
}

QSvgRenderer *TSvgDeck::Document()
{
    if (!Renderer && !ParseFailed) {
        Renderer = std::make_unique<QSvgRenderer>(DeckFile);
        if (!Renderer->isValid()) {
            Renderer.reset();
            ParseFailed = true;
        }
    }
    return Renderer.get();
}

bool TSvgDeck::HasElement(const QString &element)
{
    QMutexLocker locker(&Lock);
    QSvgRenderer *document = Document();
    return document && document->elementExists(element);
}

void TSvgDeck::ReleaseDocument()
{
    QMutexLocker locker(&Lock);
    bool held = Renderer != nullptr;
    Renderer.reset();
    ParseFailed = false;
    for (const quint64 size : std::as_const(OnDisk))
        if (!Dirty.value(size))
            held |= Rendered.remove(size);
#ifdef __GLIBC__
    // The parsed document leaves most of its memory in the allocator's free lists.
    if (held)
        malloc_trim(0);
#endif
}

QString TSvgDeck::CachePath(QSize device) const
{
    if (CacheFolder.isEmpty())
        return {};
    return QStringLiteral("%1/%2-%3x%4.faces").arg(CacheFolder, CacheKey).arg(device.width()).arg(device.height());
}

void TSvgDeck::LoadCache(QSize device, qreal ratio)
{
    const quint64 size = SizeKey(device);
    if (Rendered.contains(size))
        return;
    QHash<QString, QImage> &pictures = Rendered[size];
    const QString path = CachePath(device);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > FaceCacheFile::MaxFileSize)
        return;
    for (auto &[element, image] : FaceCacheFile::Decode(file.read(file.size()), device)) {
        image.setDevicePixelRatio(ratio);
        pictures.insert(element, image);
    }
    if (!pictures.isEmpty() && !Dirty.value(size))
        OnDisk.insert(size);
}

void TSvgDeck::StoreCache()
{
    QMutexLocker locker(&Lock);
    for (auto dirty = Dirty.begin(); dirty != Dirty.end(); ++dirty) {
        if (!dirty.value())
            continue;
        dirty.value() = false;
        const QHash<QString, QImage> &pictures = Rendered[dirty.key()];
        const QSize device(int(dirty.key() >> 32), int(dirty.key() & 0xffffffffu));
        const QString path = CachePath(device);
        if (path.isEmpty() || pictures.isEmpty() || !QDir().mkpath(CacheFolder))
            continue;
        QList<FaceCacheFile::Entry> entries;
        for (auto picture = pictures.begin(); picture != pictures.end(); ++picture)
            entries.append({picture.key(), picture.value()});
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(FaceCacheFile::Encode(device, entries)) >= 0 && out.commit())
            OnDisk.insert(dirty.key());
    }
}

QImage TSvgDeck::Render(const QString &element, QSize logical, qreal ratio)
{
    const QSize device = DeviceSize(logical, ratio);
    if (element.isEmpty() || device.isEmpty())
        return {};
    QMutexLocker locker(&Lock);
    LoadCache(device, ratio);
    QHash<QString, QImage> &pictures = Rendered[SizeKey(device)];
    if (auto found = pictures.constFind(element); found != pictures.constEnd()) {
        QImage image = found.value();
        image.setDevicePixelRatio(ratio);
        return image;
    }

    QSvgRenderer *document = Document();
    if (!document || !document->elementExists(element))
        return {};
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    document->render(&painter, element, QRectF(QPointF(0, 0), QSizeF(device)));
    painter.end();
    // A painted image keeps its paint engine, and with it the rasteriser's buffers (some 160 KiB
    // a face), as long as it lives; the copy that is kept has none.
    image = image.copy();
    image.setDevicePixelRatio(ratio);
    pictures.insert(element, image);
    Dirty[SizeKey(device)] = true;
    OnDisk.remove(SizeKey(device));
    return image;
}

QStringList DefaultDeckFolders()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("carddecks"),
                                     QStandardPaths::LocateDirectory);
}

namespace
{
// The "SVG=" entry of a deck's index.desktop.
QString DesktopSvgEntry(const QString &deckDir)
{
    QFile desktop(deckDir + QStringLiteral("/index.desktop"));
    if (!desktop.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&desktop);
    for (int lines = 0; lines < 1000 && !in.atEnd(); ++lines) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1String("SVG=")))
            return line.mid(4).trimmed();
    }
    return {};
}
} // namespace

QString FindSvgDeck(const QStringList &deckFolders, const QString &name)
{
    for (const QString &folder : deckFolders) {
        const QDir dir(folder + QStringLiteral("/svg-") + name);
        if (!dir.exists())
            continue;
        const QString named = DesktopSvgEntry(dir.path());
        // Only a plain file name inside the deck's own folder.
        if (!named.isEmpty() && !named.contains(QLatin1Char('/')) && QFileInfo(dir.filePath(named)).isFile())
            return dir.filePath(named);
        // By suffix rather than a name filter, which would compile a regular expression at start.
        for (const QString &file : dir.entryList(QDir::Files, QDir::Name))
            if (file.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive) ||
                file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
                return dir.filePath(file);
    }
    return {};
}

QString DefaultFaceCacheFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/zibzib/cards");
}

const QStringList &TCardFaces::FaceDeckNames()
{
    // "gm-paris" is vector art throughout, so it stays crisp at every pixel ratio, and its court
    // cards and indices remain legible at 71 x 96; "standard" fits 71 x 96 exactly but its court
    // cards are small bitmaps that turn blocky on high-density screens.
    static const QStringList names = {QStringLiteral("gm-paris"), QStringLiteral("standard"),
                                      QStringLiteral("nicu-white"), QStringLiteral("dondorf"),
                                      QStringLiteral("oxygen-white")};
    return names;
}

const QStringList &TCardFaces::BackDeckNames()
{
    // Only decks whose back is drawn as vectors (or from a bitmap close to twice the card's
    // size), so that every back stays sharp on dense screens; the empty name is a back of our own.
    static const QStringList names = {QStringLiteral("standard"),
                                      QStringLiteral("gm-paris"),
                                      QStringLiteral("dondorf"),
                                      QStringLiteral("jolly-royal"),
                                      QStringLiteral("nicu-ornamental"),
                                      QStringLiteral("nicu-white"),
                                      QStringLiteral("oxygen"),
                                      QStringLiteral("oxygen-white"),
                                      QStringLiteral("oxygen-air"),
                                      QString(),
                                      QStringLiteral("ancient-egyptians"),
                                      QStringLiteral("penguins")};
    return names;
}

TCardFaces::TCardFaces(Options options)
{
    QString faceFile;
    for (const QString &name : FaceDeckNames()) {
        faceFile = FindSvgDeck(options.DeckFolders, name);
        if (!faceFile.isEmpty())
            break;
    }
    if (!faceFile.isEmpty())
        FaceDeck = std::make_shared<TSvgDeck>(faceFile, options.CacheFolder);

    int drawn = 0;
    for (const QString &name : BackDeckNames()) {
        const QString file = name.isEmpty() ? QString() : FindSvgDeck(options.DeckFolders, name);
        if (file.isEmpty()) {
            BackDecks.push_back(nullptr);
            DrawnDesigns.push_back(drawn++ % DrawnBackCount());
        } else {
            BackDecks.push_back(FaceDeck && file == FaceDeck->File()
                                    ? FaceDeck
                                    : std::make_shared<TSvgDeck>(file, options.CacheFolder));
            DrawnDesigns.push_back(-1);
        }
    }
}

TCardFaces::~TCardFaces() = default;

bool TCardFaces::IsAvailable() const
{
    return FaceDeck && FaceDeck->Exists();
}

QString TCardFaces::FaceDeckFile() const
{
    return FaceDeck ? FaceDeck->File() : QString();
}

QImage TCardFaces::Bitmap(int id, qreal ratio)
{
    const QSize card(CardWidth, CardHeight);
    if (id >= 1 && id <= 52)
        return FaceDeck ? FaceDeck->Render(CardElementName(id), card, ratio) : QImage();
    const int back = id - FirstBackId;
    if (back < 0 || back >= StandardBackCount)
        return {};
    if (DrawnDesigns[back] >= 0)
        return DrawnBack(DrawnDesigns[back], ratio);
    const std::shared_ptr<TSvgDeck> &deck = BackDecks[back];
    QImage image = deck->Render(QStringLiteral("back"), card, ratio);
    // A deck that only lends its back need not keep its document in memory.
    if (deck != FaceDeck) {
        deck->StoreCache();
        deck->ReleaseDocument();
    }
    return image;
}

void TCardFaces::FacesRendered(qreal ratio)
{
    if (!FaceDeck)
        return;
    for (int back = 0; back < StandardBackCount; ++back)
        if (BackDecks[back] == FaceDeck)
            FaceDeck->Render(QStringLiteral("back"), QSize(CardWidth, CardHeight), ratio);
    FaceDeck->StoreCache();
    FaceDeck->ReleaseDocument();
}
