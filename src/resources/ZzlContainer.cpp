// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZzlContainer.h"


#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads resource containers, which are ZIP files with entries such as "BITMAP/NAME.png", and
// writes them. Open weighs the end records against the limits and the budget before libzip loads
// the directory, and the constructor then indexes the entries by the key that KeyOf builds.
// String, Resource and Picture find an entry through EntryOf and unpack it with ReadEntry, which
// bounds the bytes; Picture hands them on to DecodePicture. The container keeps only a pointer to
// the budget, so the budget must outlive it. TZzlWriter collects items in memory until Commit
// writes them.
QString KeyOf(const QString &type, const QString &name)
{
    return type.toUpper() + QLatin1Char('/') + name.toUpper();
}

// "TYPE/NAME.ext" -> "TYPE/NAME" in capitals; empty for folders, nested paths and names without
// a type folder.
QString KeyOfEntry(const QString &path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    // Zero means an empty type folder, -1 no folder at all; a second slash means a nested path.
    if (slash <= 0 || path.indexOf(QLatin1Char('/'), slash + 1) >= 0)
        return {};
    QString name = path.mid(slash + 1);
    // Only the last extension goes: "bitmap/Herz.v2.png" becomes "BITMAP/HERZ.V2".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return {};
    return KeyOf(path.left(slash), name);
}
} // namespace

namespace
{
// Reads a little-endian number by starting at its highest byte: 05 01 gives 0x0105, which is 261.
// The caller must make sure that at + size lies within bytes.
quint64 Little(const QByteArray &bytes, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// End record: signature, disk numbers, entries on this disk and in all, directory size and
// offset, comment length. ZIP64 locator: signature, disk, offset of the ZIP64 end record, disks.
// ZIP64 end record: signature, size, versions, disks, entries on this disk and in all, size.
constexpr char kEnd[] = "PK\5\6";
constexpr char kLocator64[] = "PK\6\7";
constexpr char kEnd64[] = "PK\6\6";
constexpr qint64 kEndBytes = 22;
constexpr qint64 kLocator64Bytes = 20;
constexpr qint64 kEnd64Bytes = 56;
// As far back from the end as a reader looks for the end record: the longest comment.
constexpr qint64 kEndWindow = 0xFFFF + kEndBytes + kLocator64Bytes;
} // namespace

// Finds out how many entries and directory bytes a ZIP file claims, without reading the directory
// itself. Every end signature in the window counts and the largest claim wins, so the result can
// be higher than the real directory but not lower than any record found.
TZipDirectoryEnd ReadZipDirectoryEnd(const TZipRead &read, qint64 fileSize)
{
    TZipDirectoryEnd end;
    if (fileSize < kEndBytes)
        return end;
    const qint64 start = std::max<qint64>(0, fileSize - kEndWindow);
    const QByteArray tail = read(start, fileSize - start);
    // Raises the totals, never lowers them. Values beyond the signed range are clamped first,
    // since the cast would otherwise turn them negative and they would pass as small.
    auto claim = [&](quint64 entries, quint64 bytes) {
        const quint64 most = quint64(std::numeric_limits<qint64>::max());
        end.Entries = std::max<qint64>(end.Entries, qint64(std::min(entries, most)));
        end.Bytes = std::max<qint64>(end.Bytes, qint64(std::min(bytes, most)));
    };
    // Starts 22 bytes before the end, so a whole end record fits behind each position and the
    // field reads stay inside tail. The search goes on after a hit, because an archive comment can
    // contain the signature too.
    for (qsizetype at = tail.size() - kEndBytes; at >= 0; --at) {
        if (tail.at(at) != 'P' || !tail.mid(at, 4).startsWith(kEnd))
            continue;
        end.Found = true;
        const quint64 entries = std::max(Little(tail, at + 8, 2), Little(tail, at + 10, 2));
        const quint64 bytes = Little(tail, at + 12, 4);
        // An offset in the file, not in tail: the locator sits directly before the end record and
        // is read separately.
        const qint64 locatorAt = start + at - kLocator64Bytes;
        const QByteArray locator = locatorAt >= 0 ? read(locatorAt, kLocator64Bytes) : QByteArray();
        if (locator.size() != kLocator64Bytes || !locator.startsWith(kLocator64)) {
            claim(entries, bytes);
            continue;
        }
        // With a ZIP64 record, all ones only say "see there".
        claim(entries == 0xFFFF ? 0 : entries, bytes == 0xFFFFFFFF ? 0 : bytes);
        const quint64 recordAt = Little(locator, 8, 8);
        // The comparison with the file size also keeps the cast to qint64 from overflowing.
        const QByteArray record =
            recordAt < quint64(fileSize) ? read(qint64(recordAt), kEnd64Bytes) : QByteArray();
        // A locator that leads to no readable record claims the maximum, which makes Open refuse
        // the file.
        if (record.size() != kEnd64Bytes || !record.startsWith(kEnd64))
            claim(~quint64(0), ~quint64(0));
        else
            claim(std::max(Little(record, 24, 8), Little(record, 32, 8)), Little(record, 40, 8));
    }
    return end;
}

// Returns null for anything that cannot be opened as a container within the limits. Until
// zip_fdopen succeeds, every failing path has to close the descriptor itself.
std::unique_ptr<TZzlContainer> TZzlContainer::Open(const QString &path, TZzlBudget *budget)
{
    // Non-blocking, so that a FIFO is refused at once rather than waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file examined is the one read later.
    // Setting the flags to 0 takes O_NONBLOCK off again once the file is known to be regular.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The end records first: libzip reads every directory entry when it opens an archive.
    const TZipDirectoryEnd end = ReadZipDirectoryEnd(
        [fd](qint64 offset, qint64 length) {
            QByteArray bytes(length, Qt::Uninitialized);
            qint64 got = 0;
            // pread may deliver less than asked, so it is repeated until the length is reached. At
            // the end of the file or on an error the result stays short, which the caller notices
            // by its size. The file position does not move, so libzip still starts at 0.
            while (got < length) {
                const ssize_t n = ::pread(fd, bytes.data() + got, size_t(length - got), off_t(offset + got));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got += n;
            }
            bytes.truncate(got);
            return bytes;
        },
        st.st_size);
    // The budget comes last in the condition: a file refused by the fixed limits takes no entries
    // from it.
    if (!end.Found || end.Entries > MaxEntries || end.Bytes > MaxDirectoryBytes ||
        (budget && !budget->TakeEntries(end.Entries))) {
        ::close(fd);
        return nullptr;
    }
    int error = 0;
    // The check refuses entries that share one stream: thousands of names for one large
    // picture would each be unpacked and decoded anew. libzip owns the descriptor from here.
    zip_t *archive = zip_fdopen(fd, ZIP_CHECKCONS, &error);
    // A failed zip_fdopen leaves the descriptor with the caller.
    if (!archive) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TZzlContainer>(new TZzlContainer(archive, budget));
}

// Takes over the archive. When several names yield the same key, such as "BITMAP/A.png" and
// "bitmap/a.bmp", the first one in the archive wins.
TZzlContainer::TZzlContainer(zip *archive, TZzlBudget *budget) : Archive(archive), Budget(budget)
{
    const zip_int64_t count = std::min<zip_int64_t>(zip_get_num_entries(Archive, 0), MaxEntries);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(Archive, static_cast<zip_uint64_t>(i), 0);
        if (!name)
            continue;
        const QString key = KeyOfEntry(QString::fromUtf8(name));
        if (!key.isEmpty() && !Entries.contains(key))
            Entries.insert(key, i);
    }
}

TZzlContainer::~TZzlContainer()
{
    // Closes the archive without writing anything back.
    zip_discard(Archive);
}

// Returns -1 when the key is unknown, which ReadEntry accepts and answers with empty data.
qint64 TZzlContainer::EntryOf(const QString &type, const QString &name) const
{
    return Entries.value(KeyOf(type, name), -1);
}

// Unpacks one entry up to cap bytes. A longer entry gives nothing with Reject and its first cap
// bytes with Truncate. Empty data can therefore mean a failure or an entry without content.
QByteArray TZzlContainer::ReadEntry(qint64 entry, qint64 cap, Overflow overflow) const
{
    if (entry < 0)
        return {};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(Archive, static_cast<zip_uint64_t>(entry), 0, &stat) != 0)
        return {};
    // The declared size is checked first, and the read is bounded anyway, since the header may lie.
    if (overflow == Overflow::Reject && (stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(cap))
        return {};
    zip_file_t *file = zip_fopen_index(Archive, static_cast<zip_uint64_t>(entry), 0);
    if (!file)
        return {};
    QByteArray data;
    char chunk[16384];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // With a cap of 20000, a first chunk of 16384 fits and a second full one does not;
        // Truncate then appends the 3616 bytes still missing. An entry of exactly cap bytes
        // passes.
        if (data.size() + got > cap) {
            ok = overflow == Overflow::Truncate;
            if (ok)
                data.append(chunk, static_cast<qsizetype>(cap - data.size()));
            break;
        }
        // Charged by unpacked bytes, chunk by chunk; what was taken stays spent even if the entry
        // fails later.
        if (Budget && !Budget->TakeBytes(got)) {
            ok = false;
            break;
        }
        data.append(chunk, static_cast<qsizetype>(got));
    }
    zip_fclose(file);
    return ok ? data : QByteArray();
}

// Gives the first line of entry "STRING/<id>". Null means that there is no such entry, and
// ScanTogether depends on telling this from an empty string; an entry that cannot be read counts
// as empty.
QString TZzlContainer::String(int id) const
{
    const qint64 entry = EntryOf(QStringLiteral("STRING"), QString::number(id));
    if (entry < 0)
        return {};
    QString text = QString::fromUtf8(ReadEntry(entry, MaxStringBytes, Overflow::Truncate));
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    // Each pass can only shorten the text, so it ends at the earliest of the three characters.
    for (const QChar end : {QChar(0), QChar('\r'), QChar('\n')}) {
        const qsizetype at = text.indexOf(end);
        if (at >= 0)
            text.truncate(at);
    }
    text.truncate(MaxStringLength);
    // An existing but empty string is still a string.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool TZzlContainer::HasResource(const QString &type, const QString &name) const
{
    return EntryOf(type, name) >= 0;
}

QByteArray TZzlContainer::Resource(const QString &type, const QString &name) const
{
    return ReadEntry(EntryOf(type, name), MaxResourceBytes, Overflow::Reject);
}

// Rounds each side on its own: 71x96 at ratio 1.5 gives 107x144.
QSize DeviceSize(QSize logical, qreal ratio)
{
    return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QImage DecodePicture(const QByteArray &bytes, TZzlBudget *budget)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Only the picture formats a library may hold, whatever plugins are installed.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    // An unrecognised format comes back empty and is refused here as well.
    if (format != "png" && format != "bmp")
        return {};
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(64);
    // Taken from the header, so the side limits and the budget are settled before any pixels are
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > TZzlContainer::MaxPictureSide ||
        size.height() > TZzlContainer::MaxPictureSide)
        return {};
    // The cast makes the multiplication 64 bits wide.
    if (budget && !budget->TakePixels(qint64(size.width()) * size.height()))
        return {};
    return reader.read();
}

// Prefers the "@2x" picture for ratios above 1 and the plain one otherwise, and falls back to the
// other when the first is absent or cannot be decoded. The result has exactly the device size for
// logical and ratio.
QImage TZzlContainer::Picture(const QString &name, qreal ratio, QSize logical) const
{
    if (ratio <= 0)
        return {};
    const QString bitmap = QStringLiteral("BITMAP");
    const QString large = name + QStringLiteral("@2x");
    const QString first = ratio > 1 ? large : name;
    const QString second = ratio > 1 ? name : large;
    QImage image = DecodePicture(Resource(bitmap, first), Budget);
    bool isLarge = ratio > 1;
    if (image.isNull()) {
        image = DecodePicture(Resource(bitmap, second), Budget);
        isLarge = !isLarge;
    }
    if (image.isNull())
        return {};
    // A caller that passes the logical size spares the extra decoding below, which is charged to
    // the budget like any other.
    if (logical.isEmpty()) {
        logical = image.size();
        if (isLarge) {
            // The large picture's own logical size is the plain one's, when there is one.
            QImage plain = DecodePicture(Resource(bitmap, name), Budget);
            logical = plain.isNull() ? (image.size() + QSize(1, 1)) / 2 : plain.size();
        }
    }
    const QSize device = DeviceSize(logical, ratio);
    // Checked again because a picture within the limit can still exceed it after multiplying by
    // the ratio.
    if (device.isEmpty() || device.width() > MaxPictureSide || device.height() > MaxPictureSide)
        return {};
    if (image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Lists the entries in archive order, including those that no lookup reaches. Size is -1 when the
// archive does not state it.
QList<TZzlContainer::TEntry> TZzlContainer::Contents() const
{
    QList<TEntry> contents;
    const zip_int64_t count = std::min<zip_int64_t>(zip_get_num_entries(Archive, 0), MaxEntries);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(Archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        TEntry entry;
        entry.Path = QString::fromUtf8(stat.name);
        entry.Size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : -1;
        const QString key = KeyOfEntry(entry.Path);
        // Type and Name are filled only for the entry the index points to; a later duplicate of
        // the same key keeps them empty.
        if (!key.isEmpty() && Entries.value(key, -1) == i) {
            const qsizetype slash = key.indexOf(QLatin1Char('/'));
            entry.Type = key.left(slash);
            entry.Name = key.mid(slash + 1);
        }
        contents.append(entry);
    }
    return contents;
}

void TZzlWriter::AddString(int id, const QString &text)
{
    AddEntry(QStringLiteral("STRING/%1.txt").arg(id), text.toUtf8());
}

// Returns false and adds nothing when the image is null or cannot be encoded. The caller's image
// keeps its ratio, since only a copy is changed.
bool TZzlWriter::AddPicture(const QString &name, const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage plain = image;
    plain.setDevicePixelRatio(1);
    if (plain.isNull() || !plain.save(&buffer, "PNG"))
        return false;
    AddEntry(QStringLiteral("BITMAP/%1.png").arg(name), png);
    return true;
}

void TZzlWriter::AddEntry(const QString &path, const QByteArray &data)
{
    Items.append({path, data});
}

// Replaces whatever the file at path held. Items stays untouched, so a writer can be committed
// again, to another path for instance.
bool TZzlWriter::Commit(const QString &path, QString *error) const
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&zerror));
        zip_error_fini(&zerror);
        return fail(why);
    }
    for (const auto &[name, data] : Items) {
        // The source points into Items, which outlives zip_close below.
        zip_source_t *source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        const QByteArray encoded = name.toUtf8();
        // ZIP_FL_OVERWRITE lets a later item replace an earlier one of the same path.
        const zip_int64_t index =
            source ? zip_file_add(archive, encoded.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        // The archive owns the source only after a successful add, so a rejected one is freed
        // here.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            // Copied before zip_discard, because the message belongs to the archive.
            const QString why = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return fail(why);
        }
        // Pictures are compressed already.
        if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The data is written only here, and a failed close leaves the archive open, so it still has
    // to be discarded.
    if (zip_close(archive) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return fail(why);
    }
    return true;
}
