// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZZRegistryHive.h"

#include "platform/ZZFileLock.h"
#include "platform/ZZRegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// FromText accepts either line as the header; ToText writes this one only.
const char kHeader5[] = "Windows Registry Editor Version 5.00";
const char kHeader4[] = "REGEDIT4";

// Windows-1252 in 0x80 ... 0x9F; the five unassigned bytes map to themselves.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromCp1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Outside 0x80 ... 0x9F the byte is the code point: 0xE4 becomes U+00E4, while 0x80 is
        // looked up and becomes U+20AC.
        s += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return s;
}

// UTF-16 files are what the registry editor writes; 8-bit files are taken as
// UTF-8 line by line, and a line that is no valid UTF-8 as Windows-1252, so
// that one bad byte spoils one line, not the file. One string for the whole
// text: a list of millions of empty lines would cost far more than the file.
QString DecodeText(QByteArray bytes)
{
    std::optional<QStringDecoder::Encoding> wide;
    if (bytes.startsWith("\xFF\xFE")) {
        wide = QStringDecoder::Utf16LE;
        bytes.remove(0, 2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        wide = QStringDecoder::Utf16BE;
        bytes.remove(0, 2);
    } else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        // No byte order mark, but the text starts with an ASCII character: "W" stored as 57 00 has
        // its low byte first.
        wide = QStringDecoder::Utf16LE;
    } else if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0) {
        wide = QStringDecoder::Utf16BE;
    }
    if (wide) {
        // An odd last byte is half a character and is dropped: 7 bytes are decoded as 6.
        bytes.truncate(bytes.size() & ~qsizetype(1));
        QStringDecoder decoder(*wide, QStringDecoder::Flag::Stateless);
        return decoder(bytes);
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    {
        // Stateless makes a sequence cut off at the end an error too, instead of holding it back
        // for a further call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString whole = utf8(bytes);
        if (!utf8.hasError())
            return whole;
    }
    QString text;
    text.reserve(bytes.size());
    qsizetype from = 0;
    while (from <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line(bytes.constData() + from, end - from);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(line);
        text += utf8.hasError() ? FromCp1252(line.toByteArray()) : decoded;
        // The rest behind the last line break gets none added, so the text keeps the line
        // structure of the bytes.
        if (end < bytes.size())
            text += QLatin1Char('\n');
        from = end + 1;
    }
    return text;
}

// A name the text form carries unchanged: no control character (a line break
// would end the line) and no lone UTF-16 surrogate (no UTF-8 for it).
bool Carried(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() < 0x20)
            return false;
        // A high surrogate must be followed by its low half, and the pair is stepped over as one;
        // otherwise the low half would be refused when its turn came.
        if (c.isHighSurrogate()) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A quoted text from pos (at the opening quote) with the \\ and \" escapes;
// pos ends behind the closing quote. nullopt when it is not closed.
std::optional<QString> ParseQuoted(QStringView line, qsizetype &pos)
{
    QString out;
    qsizetype run = pos + 1; // start of the text not yet copied
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            out += line.mid(run, i - run);
            pos = i + 1;
            return out;
        }
        // A backslash before another character is ordinary text and stays.
        if (c == QLatin1Char('\\') && i + 1 < line.size() &&
            (line.at(i + 1) == QLatin1Char('\\') || line.at(i + 1) == QLatin1Char('"'))) {
            out += line.mid(run, i - run);
            // The next run starts at the escaped character, which drops the backslash before it.
            // Stepping i onto it keeps an escaped quote from closing the text: a\"b gives a"b.
            run = ++i;
        }
    }
    return std::nullopt;
}

// Only for characters that passed IsHexDigit. Setting bit 0x20 turns capitals into small letters:
// "B" is 0x42, becomes 0x62, and 0x62 - 0x61 + 10 is 11.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    return u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10;
}

// An empty list is valid and gives no bytes; nullopt means malformed text. Blanks and tabs are
// dropped beforehand, wherever they stand.
std::optional<QByteArray> ParseHexBytes(QStringView data)
{
    QString compact;
    compact.reserve(data.size());
    for (QChar c : data)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            compact += c;
    QByteArray bytes;
    if (compact.isEmpty())
        return bytes;
    bytes.reserve(compact.size() / 3 + 1);
    // Pairs of hex digits separated by single commas.
    for (qsizetype i = 0;; i += 3) {
        // Runs after each comma as well, so a trailing one fails: for "01," the second round needs
        // 5 characters and finds 3.
        if (i + 2 > compact.size() || !IsHexDigit(compact.at(i)) || !IsHexDigit(compact.at(i + 1)))
            return std::nullopt;
        bytes += static_cast<char>(HexValue(compact.at(i)) << 4 | HexValue(compact.at(i + 1)));
        if (i + 2 == compact.size())
            return bytes;
        if (compact.at(i + 2) != QLatin1Char(','))
            return std::nullopt;
    }
}

QString Utf16LeToString(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        s += QChar(char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
    return s;
}

QByteArray StringToUtf16Le(const QString &s)
{
    QByteArray bytes;
    for (QChar c : s) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes + QByteArray(2, '\0'); // the terminating NUL
}

enum class ValueParse { Ok, Delete, Fail };

// The data after "=": "text", dword:8 hex digits, hex(n):bytes, hex:bytes or -.
ValueParse ParseData(QStringView data, RegValue &value)
{
    if (data == QLatin1String("-"))
        return ValueParse::Delete;
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const std::optional<QString> text = ParseQuoted(data, pos);
        // Anything left behind the closing quote spoils the value.
        if (!text || pos != data.size())
            return ValueParse::Fail;
        value = RegValue::String(*text);
        return ValueParse::Ok;
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        // With exactly eight hex digits the number fits 32 bits, so the conversion needs no check
        // of its own.
        const QStringView digits = data.mid(6);
        if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
            return ValueParse::Fail;
        value = RegValue::Dword(digits.toUInt(nullptr, 16));
        return ValueParse::Ok;
    }
    if (!data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return ValueParse::Fail;
    // Plain "hex:" without a number in brackets means binary data.
    uint32_t type = RegBinary;
    qsizetype colon = 3;
    if (data.mid(3, 1) == QLatin1String("(")) {
        const qsizetype close = data.indexOf(QLatin1Char(')'));
        if (close < 0)
            return ValueParse::Fail;
        const QStringView number = data.mid(4, close - 4);
        bool ok = false;
        // More than eight digits could not fit; ok then stays false and the value is refused
        // below.
        type = number.size() <= 8 ? number.toUInt(&ok, 16) : 0;
        // The digit test is needed beside ok because toUInt also takes a prefix such as 0x.
        if (close < 0 || !ok || !std::all_of(number.begin(), number.end(), IsHexDigit))
            return ValueParse::Fail;
        // For "hex(2):" the bracket closes at 5, so the colon is expected at 6.
        colon = close + 1;
    }
    if (data.mid(colon, 1) != QLatin1String(":"))
        return ValueParse::Fail;
    const std::optional<QByteArray> bytes = ParseHexBytes(data.mid(colon + 1));
    if (!bytes)
        return ValueParse::Fail;
    value = {type, 0, {}, {}};
    if (type == RegSz || type == RegExpandSz) {
        if (bytes->size() % 2 != 0)
            return ValueParse::Fail;
        QString text = Utf16LeToString(*bytes);
        // Only one NUL, the terminator that StringToUtf16Le appends, is taken off. Further ones
        // belong to the text, and a text stored without a terminator is taken whole.
        if (text.endsWith(QChar(0)))
            text.chop(1);
        value.text = text;
    } else if (type == RegDword) {
        if (bytes->size() != 4)
            return ValueParse::Fail;
        const auto *b = reinterpret_cast<const unsigned char *>(bytes->constData());
        // Low byte first, whatever the machine's own order: 01,02,00,00 is 0x201, or 513.
        value.dword = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    } else {
        // Types not interpreted here keep their bytes and type number, so DataText can write them
        // back unchanged.
        value.raw = *bytes;
    }
    return ValueParse::Ok;
}

QString Quote(const QString &s)
{
    QString out = s;
    // Backslashes must be doubled first. The other way round, the backslash put before a quote
    // would be doubled too, and the quote would then close the text when read.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString HexList(const QByteArray &bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    QString out;
    out.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i)
            out += QLatin1Char(',');
        out += QLatin1Char(kDigits[b >> 4]);
        out += QLatin1Char(kDigits[b & 15]);
    }
    return out;
}

// Picks a form that ParseData turns back into the same type and content.
QString DataText(const RegValue &v)
{
    switch (v.type) {
    case RegDword:
        // Padded to eight digits because ParseData demands them: 10 is written as dword:0000000a.
        return QStringLiteral("dword:%1").arg(v.dword, 8, 16, QLatin1Char('0'));
    case RegSz: {
        // A line break, NUL or lone surrogate cannot stand inside a quoted line.
        if (Carried(v.text))
            return Quote(v.text);
        return QStringLiteral("hex(1):") + HexList(StringToUtf16Le(v.text));
    }
    case RegExpandSz:
        // Stays in hex even for plain text, since a quoted text is read back as RegSz.
        return QStringLiteral("hex(2):") + HexList(StringToUtf16Le(v.text));
    case RegBinary:
        return QStringLiteral("hex:") + HexList(v.raw);
    default:
        return QStringLiteral("hex(%1):").arg(v.type, 0, 16) + HexList(v.raw);
    }
}

// Whoever may write the folder may replace the file anyway; a new file gets
// the same write rights, so that the first user to save into a folder shared
// by a group does not lock the others out. An existing file keeps its own.
mode_t ShareBits(const QString &path)
{
    struct stat folder {};
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0)
        return 0;
    return (folder.st_mode & S_IWGRP ? S_IRGRP | S_IWGRP : 0) | (folder.st_mode & S_IWOTH ? S_IROTH | S_IWOTH : 0);
}

// The process's umask, read without changing it (umask() would, for a moment, for every thread).
mode_t CurrentUmask()
{
    char status[4096];
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd >= 0 ? ::read(fd, status, sizeof status - 1) : -1;
    if (fd >= 0)
        ::close(fd);
    const char *line = n > 0 ? (status[n] = 0, std::strstr(status, "\nUmask:")) : nullptr;
    return line ? mode_t(std::strtoul(line + 7, nullptr, 8)) : mode_t(022);
}

// The lock file is open to exactly those who may write the folder: a lock on it needs write
// access, and nobody else should even be able to open it.
mode_t LockFileMode(const QString &path)
{
    return S_IRUSR | S_IWUSR | ShareBits(path);
}

// Every save writes its temporary file under the lock, so one found while
// holding the lock is what a killed save left behind.
void RemoveStaleTemporaries(const QString &path)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + QLatin1Char('.');
    const QDir folder = file.absoluteDir();
    // Six characters is the length of the random ending QSaveFile gives its temporary file. The
    // neighbours ".lock" and ".damaged" have four and seven, so they are not matched.
    for (const QString &name : folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden))
        if (std::all_of(name.begin() + prefix.size(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            QFile::remove(folder.filePath(name));
}

} // namespace

// Takes paths with or without a leading HKEY_ name and outer backslashes:
// "HKEY_CURRENT_USER\Software\" gives the single part "Software". The empty path is valid and
// gives no parts, which stands for the root; callers that need a real key test for that. An empty
// part in the middle makes the path invalid.
bool ZZRegistryHive::SplitPath(const QString &path, QStringList &parts)
{
    parts = path.split(QLatin1Char('\\'));
    if (!parts.isEmpty() && parts.first().startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive))
        parts.removeFirst();
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    // Write and Forget call themselves once per level, so this limit also bounds how deep they
    // recurse.
    if (parts.size() > kMaxDepth)
        return false;
    return std::all_of(parts.begin(), parts.end(),
                       [](const QString &p) { return !p.isEmpty() && p.size() <= kMaxKeyName && Carried(p); });
}

// The result is empty for an invalid path and for the root alike; only valid tells them apart. The
// spelling of the parts is kept, not folded.
QString ZZRegistryHive::CanonicalPath(const QString &path, bool *valid)
{
    QStringList parts;
    const bool ok = SplitPath(path, parts);
    if (valid)
        *valid = ok;
    if (!ok || parts.isEmpty())
        return QString();
    return QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

// The empty name passes: it is the key's default value, written as "@".
bool ZZRegistryHive::ValidValueName(const QString &name)
{
    return name.size() <= kMaxValueName && Carried(name);
}

ZZRegistryHive::Key *ZZRegistryHive::Find(const QString &path)
{
    return const_cast<Key *>(std::as_const(*this).Find(path));
}

// A path without parts yields the root; nullptr stands for a malformed path as well as for a
// missing key.
const ZZRegistryHive::Key *ZZRegistryHive::Find(const QString &path) const
{
    QStringList parts;
    if (!SplitPath(path, parts))
        return nullptr;
    const Key *key = &root_;
    for (const QString &part : parts) {
        const auto it = key->subkeys.find(Fold(part));
        if (it == key->subkeys.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

ZZRegistryHive::Key *ZZRegistryHive::Create(const QStringList &parts)
{
    Key *key = &root_;
    for (const QString &part : parts) {
        const QString folded = Fold(part);
        auto it = key->subkeys.find(folded);
        if (it == key->subkeys.end()) {
            if (keyCount_ >= kMaxKeys) {
                ++refused_;
                return nullptr;
            }
            auto child = std::make_unique<Key>();
            child->name = part;
            it = key->subkeys.emplace(folded, std::move(child)).first;
            ++keyCount_;
        }
        key = it->second.get();
    }
    return key;
}

bool ZZRegistryHive::KeyExists(const QString &path) const
{
    return Find(path) != nullptr;
}

bool ZZRegistryHive::CreateKey(const QString &path)
{
    QStringList parts;
    // An existing key counts as success; the root cannot be named here.
    return SplitPath(path, parts) && !parts.isEmpty() && Create(parts) != nullptr;
}

// Takes key's values and everything below it off the counts, but not key itself, which the caller
// subtracts. For a key with 2 values and one subkey holding 3, valueCount_ falls by 5 and
// keyCount_ by 1.
void ZZRegistryHive::Forget(const Key &key)
{
    valueCount_ -= qsizetype(key.values.size());
    keyCount_ -= qsizetype(key.subkeys.size());
    for (const auto &[folded, child] : key.subkeys)
        Forget(*child);
}

bool ZZRegistryHive::DeleteKey(const QString &path)
{
    QStringList parts;
    if (!SplitPath(path, parts) || parts.isEmpty())
        return false;
    const QString last = parts.takeLast();
    Key *parent = Find(QLatin1Char('\\') + parts.join(QLatin1Char('\\')));
    if (parts.isEmpty())
        parent = &root_;
    if (!parent)
        return false;
    const auto it = parent->subkeys.find(Fold(last));
    if (it == parent->subkeys.end())
        return false;
    // Must come before the erase, which destroys the subtree that is being counted.
    Forget(*it->second);
    --keyCount_;
    parent->subkeys.erase(it);
    return true;
}

bool ZZRegistryHive::HasSubkeys(const QString &path) const
{
    const Key *key = Find(path);
    return key && !key->subkeys.empty();
}

const RegValue *ZZRegistryHive::Value(const QString &path, const QString &name) const
{
    const Key *key = Find(path);
    if (!key)
        return nullptr;
    const auto it = key->values.find(Fold(name));
    return it == key->values.end() ? nullptr : &it->second.value;
}

bool ZZRegistryHive::Set(Key &key, const QString &name, const RegValue &value)
{
    if (!ValidValueName(name))
        return false;
    const QString folded = Fold(name);
    const auto it = key.values.find(folded);
    if (it != key.values.end()) {
        it->second.value = value;
        return true;
    }
    if (qsizetype(key.values.size()) >= kMaxValuesPerKey || valueCount_ >= kMaxValues) {
        ++refused_;
        return false;
    }
    key.values.emplace(folded, Entry{name, value, nextOrder_++});
    ++valueCount_;
    return true;
}

bool ZZRegistryHive::SetValue(const QString &path, const QString &name, const RegValue &value)
{
    QStringList parts;
    // The name is checked before Create, so that a bad one does not leave new, empty keys behind.
    if (!SplitPath(path, parts) || parts.isEmpty() || !ValidValueName(name))
        return false;
    Key *key = Create(parts);
    return key && Set(*key, name, value);
}

bool ZZRegistryHive::DeleteValue(const QString &path, const QString &name)
{
    Key *key = Find(path);
    if (!key || !key->values.erase(Fold(name)))
        return false;
    --valueCount_;
    return true;
}

// Results are ignored on purpose: during a replay another instance may already have removed what a
// change deletes, and the remaining changes must still be applied.
void ZZRegistryHive::Apply(const HiveChange &change)
{
    switch (change.kind) {
    case HiveChange::CreateKey:
        CreateKey(change.path);
        break;
    case HiveChange::DeleteKey:
        DeleteKey(change.path);
        break;
    case HiveChange::SetValue:
        SetValue(change.path, change.name, change.value);
        break;
    case HiveChange::DeleteValue:
        DeleteValue(change.path, change.name);
        break;
    }
}

void ZZRegistryHive::Clear()
{
    root_.subkeys.clear();
    root_.values.clear();
    // The counts must go back together with the tree, or the keys of the previous reading would
    // use up the limits of the next.
    keyCount_ = 0;
    valueCount_ = 0;
    nextOrder_ = 0;
}

void ZZRegistryHive::Write(const Key &key, QString &path, QString &text) const
{
    const qsizetype length = path.size();
    // A key without values is implied by any subkey, so only the subkey is
    // written: a file never saves back larger than it was read.
    if (&key != &root_ && (!key.values.empty() || key.subkeys.empty())) {
        text += QLatin1Char('[') + path + QLatin1String("]\n");
        std::vector<const Entry *> entries;
        entries.reserve(key.values.size());
        for (const auto &[folded, e] : key.values)
            entries.push_back(&e);
        std::sort(entries.begin(), entries.end(), [](const Entry *a, const Entry *b) { return a->order < b->order; });
        for (const Entry *e : entries) {
            text += e->name.isEmpty() ? QStringLiteral("@") : Quote(e->name);
            text += QLatin1Char('=');
            text += DataText(e->value);
            text += QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    for (const auto &[folded, child] : key.subkeys) {
        path += QLatin1Char('\\') + child->name;
        Write(*child, path, text);
        path.truncate(length);
    }
}

QByteArray ZZRegistryHive::ToText() const
{
    QString text = QLatin1String(kHeader5) + QLatin1String("\n\n");
    QString path;
    Write(root_, path, text);
    // No character is lost here: names hold no lone surrogates, and string values that do are
    // written as hex.
    return text.toUtf8();
}

bool ZZRegistryHive::FromText(const QByteArray &bytes)
{
    Clear();
    const QString all = DecodeText(bytes);
    qsizetype from = 0;
    auto more = [&] { return from <= all.size(); };
    auto nextLine = [&]() {
        qsizetype end = all.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = all.size();
        QStringView line = QStringView(all).mid(from, end - from);
        from = end + 1;
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    };
    // The first line that is not empty says what the file is. Without it the
    // file counts as damaged, but its keys are still read: a spoilt first line
    // must not cost every setting.
    QString first;
    qsizetype firstFrom = 0;
    while (more() && first.isEmpty()) {
        firstFrom = from;
        first = nextLine().toString().remove(QChar(0xFEFF)).trimmed();
    }
    bool clean = first == QLatin1String(kHeader5) || first == QLatin1String(kHeader4);
    if (!clean && !first.isEmpty())
        from = firstFrom;

    // Values go here; none after a line that is no value line, since it may
    // be what is left of the next key's header.
    Key *current = nullptr;
    while (more()) {
        QStringView line = nextLine();
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            current = nullptr;
            const bool remove = line.startsWith(QLatin1String("[-"));
            QStringList parts;
            const bool valid = line.endsWith(QLatin1Char(']')) &&
                               SplitPath(line.mid(remove ? 2 : 1, line.size() - (remove ? 3 : 2)).toString(), parts);
            if (!valid) {
                clean = false;
            } else if (remove) {
                DeleteKey(QLatin1Char('\\') + parts.join(QLatin1Char('\\')));
            } else if (!parts.isEmpty()) {
                current = Create(parts);
                clean = clean && current;
            }
            continue;
        }
        // A value: "name"=data or @=data, hex data possibly continued over lines.
        QString name;
        qsizetype pos = 1;
        if (line.startsWith(QLatin1Char('"'))) {
            pos = 0;
            const std::optional<QString> quoted = ParseQuoted(line, pos);
            name = quoted.value_or(QString());
            if (!quoted)
                pos = -1;
        } else if (!line.startsWith(QLatin1Char('@'))) {
            pos = -1;
        }
        if (pos < 0 || line.mid(pos, 1) != QLatin1String("=") || !current) {
            clean = false;
            current = nullptr;
            continue;
        }
        QStringView data = line.mid(pos + 1).trimmed();
        QString continued;
        if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive) && data.endsWith(QLatin1Char('\\'))) {
            continued = data.toString();
            // A key header never continues hex data: it is the next key.
            while (continued.endsWith(QLatin1Char('\\')) && more() &&
                   !QStringView(all).mid(from).startsWith(QLatin1Char('['))) {
                continued.chop(1);
                continued += nextLine().trimmed();
            }
            data = continued;
        }
        RegValue value;
        switch (ParseData(data, value)) {
        case ValueParse::Ok:
            clean = Set(*current, name, value) && clean;
            break;
        case ValueParse::Delete:
            if (current->values.erase(Fold(name)))
                --valueCount_;
            break;
        case ValueParse::Fail:
            // Name and "=" are intact: only this value is lost.
            clean = false;
            break;
        }
    }
    return clean;
}

namespace
{

// What identifies one version of a file: a save replaces it by a new inode.
QByteArray Stamp(const QString &path)
{
    struct stat st {};
    // Deliberately not empty: an empty stamp_ forces a reread, while a file that stays missing
    // need not be looked for again.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
           QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ':' + QByteArray::number(qlonglong(st.st_ctim.tv_sec)) +
           '.' + QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
}

} // namespace

// The changes not yet written, and whether a thread waits to write them.
struct ZZRegistryHive::Queue {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<HiveChange> changes;
    bool saving = false;
    std::chrono::steady_clock::time_point waitingSince;
    SaveFailure failure; // of the last save in the background
};

// A save that waits for another process's lock on a thread of its own, then writes whatever
// is queued by then through a memory image of its own; it goes on until the queue is empty
// (or a save fails), and outlives the hive if it must: a write is never dropped for a wait.
class ZZRegistryHive::Saver
{
public:
    static void Start(const std::shared_ptr<Queue> &queue, const QString &path, const QString &ownKey)
    {
        std::thread([queue, path, ownKey] { Run(*queue, path, ownKey); }).detach();
    }

private:
    static void Run(Queue &queue, const QString &path, const QString &ownKey)
    {
        for (;;) {
            SaveFailure failure;
            size_t written = 0;
            {
                ZZFileLock lock(path + QLatin1String(".lock"), LockFileMode(path));
                if (!lock.Wait()) {
                    failure = {SaveError::Folder, QString::fromLocal8Bit(std::strerror(lock.Error()))};
                } else {
                    std::vector<HiveChange> batch;
                    {
                        std::lock_guard<std::mutex> guard(queue.mutex);
                        batch = queue.changes;
                    }
                    ZZRegistryHive image(path);
                    image.SetOwnKey(ownKey);
                    failure = image.SaveLocked(batch);
                    written = failure.error == SaveError::None ? batch.size() : 0;
                }
            }
            std::lock_guard<std::mutex> guard(queue.mutex);
            queue.changes.erase(queue.changes.begin(), queue.changes.begin() + qsizetype(written));
            if (failure.error != SaveError::None || queue.changes.empty()) {
                queue.failure = failure;
                queue.saving = false;
                queue.idle.notify_all();
                return;
            }
        }
    }
};

ZZRegistryHive::ZZRegistryHive(QString filePath, bool readOnly)
    : filePath_(std::move(filePath)), readOnly_(readOnly), queue_(std::make_shared<Queue>())
{
}

ZZRegistryHive::~ZZRegistryHive()
{
    // A save still waiting goes on without the hive; it is given the time a save may wait.
    Flush(lockWaitMs_);
}

std::vector<HiveChange> ZZRegistryHive::Unsaved() const
{
    std::lock_guard<std::mutex> guard(queue_->mutex);
    return queue_->changes;
}

bool ZZRegistryHive::HasUnsaved() const
{
    std::lock_guard<std::mutex> guard(queue_->mutex);
    return !queue_->changes.empty();
}

bool ZZRegistryHive::Flush(int ms)
{
    std::unique_lock<std::mutex> guard(queue_->mutex);
    return queue_->idle.wait_for(guard, std::chrono::milliseconds(std::max(ms, 0)), [&] { return !queue_->saving; });
}

bool ZZRegistryHive::ReadFile(const std::vector<HiveChange> &changes, QByteArray *raw)
{
    Clear();
    damaged_ = false;
    unreadable_ = false;
    notAFile_ = false;
    foreignLink_ = false;
    fileMode_ = -1;
    stamp_.clear();
    if (!filePath_.isEmpty()) {
        const QByteArray stamp = Stamp(filePath_);
        ZZRegularFile file = ZZRegularFile::Read(filePath_, kMaxFileBytes, ZZRegularFile::OwnLinksOnly);
        if (file.status == ZZRegularFile::Missing) {
            stamp_ = stamp;
        } else if (file.status != ZZRegularFile::Ok) {
            unreadable_ = true;
            notAFile_ = file.status == ZZRegularFile::NotAFile;
            foreignLink_ = file.foreignLink;
            damaged_ = true;
        } else {
            damaged_ = !FromText(file.bytes) || file.truncated;
            fileMode_ = int(file.mode);
            stamp_ = stamp;
            if (raw)
                *raw = std::move(file.bytes);
        }
    }
    refused_ = 0;
    for (const HiveChange &c : changes)
        Apply(c);
    return !unreadable_;
}

void ZZRegistryHive::Reload()
{
    if (!stamp_.isEmpty() && stamp_ == Stamp(filePath_))
        return;
    ReadFile(Unsaved());
}

ZZRegistryHive::SaveError ZZRegistryHive::WhyNotWritable() const
{
    if (filePath_.isEmpty() || readOnly_)
        return SaveError::Folder;
    bool foreign = false;
    switch (ZZRegularFile::Check(filePath_, &foreign)) {
    case ZZRegularFile::Ok:
        return QFileInfo(filePath_).isWritable() && QFileInfo(QFileInfo(filePath_).absolutePath()).isWritable()
                   ? SaveError::None
                   : SaveError::Folder;
    case ZZRegularFile::NotAFile:
        return SaveError::NotAFile;
    case ZZRegularFile::Unreadable:
        return foreign ? SaveError::ForeignLink : SaveError::Unreadable;
    case ZZRegularFile::Missing:
        break;
    }
    // The folders are created on the first save.
    QFileInfo dir(QFileInfo(filePath_).absolutePath());
    while (!dir.exists() && !dir.isRoot())
        dir = QFileInfo(dir.absolutePath());
    return dir.isDir() && dir.isWritable() ? SaveError::None : SaveError::Folder;
}

bool ZZRegistryHive::Writable() const
{
    return WhyNotWritable() == SaveError::None;
}

// Returns false in every case, so that Commit can record the reason and leave in one statement.
bool ZZRegistryHive::Fail(SaveError error, const QString &detail)
{
    failure_ = {error, detail};
    // The next reload puts the unsaved changes on top of the file again.
    stamp_.clear();
    return false;
}

void ZZRegistryHive::Recount()
{
    keyCount_ = 0;
    valueCount_ = 0;
    std::vector<const Key *> open{&root_};
    while (!open.empty()) {
        const Key *key = open.back();
        open.pop_back();
        valueCount_ += qsizetype(key->values.size());
        keyCount_ += qsizetype(key->subkeys.size());
        for (const auto &[folded, child] : key->subkeys)
            open.push_back(child.get());
    }
}

void ZZRegistryHive::KeepOnly(const QStringList &paths, bool subtrees)
{
    Key kept;
    for (const QString &path : paths) {
        QStringList parts;
        if (!SplitPath(path, parts) || parts.isEmpty())
            continue;
        Key *from = &root_;
        Key *to = &kept;
        for (const QString &part : parts) {
            const QString folded = Fold(part);
            const auto it = from->subkeys.find(folded);
            if (it == from->subkeys.end()) {
                from = nullptr;
                break;
            }
            from = it->second.get();
            auto &child = to->subkeys[folded];
            if (!child) {
                child = std::make_unique<Key>();
                child->name = from->name;
            }
            to = child.get();
        }
        if (!from)
            continue;
        to->values.merge(from->values);
        if (subtrees)
            to->subkeys.merge(from->subkeys);
    }
    root_.subkeys = std::move(kept.subkeys);
    root_.values.clear();
    Recount();
}

ZZRegistryHive::SaveFailure ZZRegistryHive::SaveLocked(const std::vector<HiveChange> &changes)
{
    RemoveStaleTemporaries(filePath_);
    // What the file holds now, with every change not yet saved.
    QByteArray raw;
    if (!ReadFile(changes, &raw))
        return {notAFile_ ? SaveError::NotAFile : foreignLink_ ? SaveError::ForeignLink : SaveError::Unreadable, {}};
    // A file at a cap would refuse the program its own keys for good: the save keeps the
    // program's subtree, or else just the keys it writes, and drops the rest.
    if (refused_ > 0) {
        if (!ownKey_.isEmpty()) {
            KeepOnly({ownKey_}, true);
            refused_ = 0;
            for (const HiveChange &c : changes)
                Apply(c);
        }
        if (refused_ > 0) {
            QStringList named;
            for (const HiveChange &c : changes)
                named << c.path;
            KeepOnly(named, false);
            refused_ = 0;
            for (const HiveChange &c : changes)
                Apply(c);
        }
        if (refused_ > 0)
            return {SaveError::Full, {}};
        damaged_ = true;
    }
    // The copy holds the bytes read, so never more than the cap, and never anything that was
    // not the file itself; it gets the file's own rights.
    const mode_t mode = fileMode_ >= 0 ? mode_t(fileMode_) : ((0666 & ~CurrentUmask()) | ShareBits(filePath_));
    if (damaged_ && !raw.isEmpty())
        ZZRegularFile::Replace(filePath_ + QLatin1String(".damaged"), raw, mode, ZZRegularFile::AtThePath);
    QString error;
    if (!ZZRegularFile::Replace(filePath_, ToText(), mode, ZZRegularFile::ThroughOwnLink, &error))
        return {errno == EPERM ? SaveError::ForeignLink : SaveError::Write, error};
    damaged_ = false;
    stamp_ = Stamp(filePath_);
    return {};
}

bool ZZRegistryHive::Commit(const std::vector<HiveChange> &changes)
{
    if (readOnly_)
        return Fail(SaveError::Folder);
    // Until a commit writes them, the changes live in memory only.
    {
        std::lock_guard<std::mutex> guard(queue_->mutex);
        queue_->changes.insert(queue_->changes.end(), changes.begin(), changes.end());
        if (queue_->saving) {
            const bool overdue =
                std::chrono::steady_clock::now() - queue_->waitingSince > std::chrono::milliseconds(lockWaitMs_);
            return Fail(overdue ? SaveError::Busy : SaveError::Pending);
        }
    }
    if (filePath_.isEmpty())
        return Fail(SaveError::Folder);
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        return Fail(SaveError::Folder);
    ZZFileLock lock(filePath_ + QLatin1String(".lock"), LockFileMode(filePath_));
    if (!lock.Lock(0)) {
        if (lock.Error())
            return Fail(SaveError::Folder, QString::fromLocal8Bit(std::strerror(lock.Error())));
        // Another process saves, or holds the lock for longer: the wait happens elsewhere.
        std::lock_guard<std::mutex> guard(queue_->mutex);
        queue_->saving = true;
        queue_->waitingSince = std::chrono::steady_clock::now();
        Saver::Start(queue_, filePath_, ownKey_);
        return Fail(SaveError::Pending);
    }
    const std::vector<HiveChange> batch = Unsaved();
    const SaveFailure result = SaveLocked(batch);
    if (result.error != SaveError::None)
        return Fail(result.error, result.detail);
    {
        // Nothing else adds to the queue while no save runs in the background.
        std::lock_guard<std::mutex> guard(queue_->mutex);
        queue_->changes.erase(queue_->changes.begin(), queue_->changes.begin() + qsizetype(batch.size()));
    }
    failure_ = {};
    return true;
}
