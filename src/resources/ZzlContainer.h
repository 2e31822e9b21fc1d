// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

struct zip;

// What the end records of a ZIP file say about its central directory, read before any entry is:
// the count and size that decide what reading the directory costs. Every end record near the
// file's end counts (a ZIP reader might take any of them), with the ZIP64 record it points to.
struct TZipDirectoryEnd {
    bool Found = false;
    // The largest count and directory size any of them claims; a ZIP64 record that cannot be
    // read claims everything.
    qint64 Entries = 0;
    qint64 Bytes = 0;
};
// `read(offset, length)` returns the file's bytes there (fewer at its end).
using TZipRead = std::function<QByteArray(qint64 offset, qint64 length)>;
TZipDirectoryEnd ReadZipDirectoryEnd(const TZipRead &read, qint64 fileSize);

// What one scan of the library folders, one chooser strip or one listing may unpack and decode
// over all the containers it opens: a library of many entries or many large pictures costs at
// most this much, however it is built.
class TZzlBudget
{
public:
    static constexpr qint64 DefaultBytes = 256 * 1024 * 1024;
    static constexpr qint64 DefaultPixels = 64 * 1024 * 1024;
    // Directory entries: opening a container reads each one (about 4 us apiece), so one container
    // may have at most TZzlContainer::MaxEntries, and a scan of the library folders at most
    // ScanEntries over all its files (about 20 ordinary libraries, 10 ms).
    static constexpr qint64 DefaultEntries = 20000;
    static constexpr qint64 ScanEntries = 2500;

    explicit TZzlBudget(qint64 bytes = DefaultBytes, qint64 pixels = DefaultPixels, qint64 entries = DefaultEntries)
        : Bytes(bytes), Pixels(pixels), Entries(entries)
    {
    }
    // False, taking nothing, when less is left.
    bool TakeBytes(qint64 n) { return Take(Bytes, n); }
    bool TakePixels(qint64 n) { return Take(Pixels, n); }
    bool TakeEntries(qint64 n) { return Take(Entries, n); }
    qint64 BytesLeft() const { return Bytes; }
    qint64 PixelsLeft() const { return Pixels; }
    qint64 EntriesLeft() const { return Entries; }

private:
    static bool Take(qint64 &left, qint64 n)
    {
        if (n < 0 || n > left)
            return false;
        left -= n;
        return true;
    }
    qint64 Bytes;
    qint64 Pixels;
    qint64 Entries;
};

// A resource library container: a ZIP file (extension .zzl) holding named and numbered resources
// in folders by type, "STRING/<id>.txt", "BITMAP/<id or name>.png" (or .bmp), "WAVE/<name>.wav",
// "MPEG2L3/<name>.mp3" and so on. A picture may come with a twice-as-large "<name>@2x.png" for
// high-density screens. Type and name compare without regard to case; the extension is not part
// of the name. Everything read is capped, so a damaged or hostile file yields nothing instead of
// exhausting memory.
class TZzlContainer
{
public:
    static constexpr qint64 MaxResourceBytes = 16 * 1024 * 1024;
    // Only the start of a string resource is read; a marking string is far shorter.
    static constexpr qint64 MaxStringBytes = 4096;
    static constexpr int MaxEntries = 20000;
    // A directory of MaxEntries entries with names of a few dozen characters needs a fraction.
    static constexpr qint64 MaxDirectoryBytes = 4 * 1024 * 1024;
    static constexpr int MaxPictureSide = 4096;
    // A marking string is read into a buffer of 80 characters.
    static constexpr int MaxStringLength = 79;

    // Null when the file is no regular file, cannot be opened as a ZIP archive or fails libzip's
    // consistency check (entries that overlap, local headers that contradict the directory), and
    // before a single entry is read when its end records claim more than MaxEntries entries or
    // MaxDirectoryBytes of directory, or more entries than the budget has left. With a budget,
    // the entries and what is read and decoded are charged to it; it must outlive the container.
    static std::unique_ptr<TZzlContainer> Open(const QString &path, TZzlBudget *budget = nullptr);
    ~TZzlContainer();
    TZzlContainer(const TZzlContainer &) = delete;
    TZzlContainer &operator=(const TZzlContainer &) = delete;

    // String resource `id`: the first line of STRING/<id>.txt (UTF-8), at most MaxStringLength
    // characters; null when there is none.
    QString String(int id) const;

    bool HasResource(const QString &type, const QString &name) const;
    // The bytes of <type>/<name>.<any extension>; empty when missing, unreadable or over the cap.
    QByteArray Resource(const QString &type, const QString &name) const;

    // Picture BITMAP/<name> at the device pixel ratio (the @2x variant preferred above ratio 1),
    // scaled to `logical` logical pixels, or to the picture's own size when `logical` is empty.
    // Empty when missing, over the caps or undecodable.
    QImage Picture(const QString &name, qreal ratio, QSize logical = {}) const;

    // One entry of the archive as it stands, and the resource it is read as.
    struct TEntry {
        QString Path;
        qint64 Size = -1;
        // Type and name of the resource; empty where the entry is never read (a folder, a nested
        // path, or hidden by an earlier entry of the same type and name).
        QString Type;
        QString Name;
    };
    // Every entry in archive order.
    QList<TEntry> Contents() const;

private:
    TZzlContainer(zip *archive, TZzlBudget *budget);
    qint64 EntryOf(const QString &type, const QString &name) const;
    // Reject: nothing when the entry exceeds the cap; Truncate: its first `cap` bytes.
    enum class Overflow { Reject, Truncate };
    QByteArray ReadEntry(qint64 entry, qint64 cap, Overflow overflow) const;

    zip *Archive;
    TZzlBudget *Budget;
    QHash<QString, qint64> Entries;
};

// Pixel size of a picture of `logical` logical pixels at the device pixel ratio.
QSize DeviceSize(QSize logical, qreal ratio);

// Decodes picture bytes within the size caps of TZzlContainer (and the budget's pixels, when
// given); empty when that fails.
QImage DecodePicture(const QByteArray &bytes, TZzlBudget *budget = nullptr);

// Writes a container: collect the entries, then Commit writes the file in one go.
class TZzlWriter
{
public:
    void AddString(int id, const QString &text);
    // BITMAP/<name>.png, encoded as PNG.
    bool AddPicture(const QString &name, const QImage &image);
    // Any entry as it stands, e.g. "WAVE/Ziehen2.wav".
    void AddEntry(const QString &path, const QByteArray &data);

    // Writes all entries to `path` (replacing it); on failure `error` says why.
    bool Commit(const QString &path, QString *error) const;

private:
    QList<std::pair<QString, QByteArray>> Items;
};
