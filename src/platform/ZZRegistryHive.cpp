#include "platform/ZZRegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace
{

const char kHeader5[] = "Windows Registry Editor Version 5.00";
const char kHeader4[] = "REGEDIT4";

// A lock older than this belongs to an instance that died while saving.
constexpr int kStaleLockMs = 10000;
// How long a save waits for another instance to finish its own.
constexpr int kLockWaitMs = 3000;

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
        s += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return s;
}

// UTF-16 files are what the registry editor writes; 8-bit files are taken as
// UTF-8 line by line, and a line that is no valid UTF-8 as Windows-1252, so
// that one bad byte spoils one line, not the file.
QStringList DecodeLines(QByteArray bytes)
{
    std::optional<QStringDecoder::Encoding> wide;
    if (bytes.startsWith("\xFF\xFE")) {
        wide = QStringDecoder::Utf16LE;
        bytes.remove(0, 2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        wide = QStringDecoder::Utf16BE;
        bytes.remove(0, 2);
    } else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        wide = QStringDecoder::Utf16LE;
    } else if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0) {
        wide = QStringDecoder::Utf16BE;
    }
    if (wide) {
        bytes.truncate(bytes.size() & ~qsizetype(1));
        QStringDecoder decoder(*wide, QStringDecoder::Flag::Stateless);
        return QString(decoder(bytes)).split(QLatin1Char('\n'));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines;
    for (const QByteArray &line : bytes.split('\n')) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(line);
        lines << (utf8.hasError() ? FromCp1252(line) : text);
    }
    return lines;
}

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A quoted text from pos (at the opening quote) with the \\ and \" escapes;
// pos ends behind the closing quote. nullopt when it is not closed.
std::optional<QString> ParseQuoted(const QString &line, qsizetype &pos)
{
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return out;
        }
        if (c == QLatin1Char('\\') && i + 1 < line.size() &&
            (line.at(i + 1) == QLatin1Char('\\') || line.at(i + 1) == QLatin1Char('"')))
            ++i;
        out += line.at(i);
    }
    return std::nullopt;
}

std::optional<QByteArray> ParseHexBytes(const QString &data)
{
    QByteArray bytes;
    const QString compact = QString(data).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (compact.isEmpty())
        return bytes;
    for (const QString &token : compact.split(QLatin1Char(','))) {
        if (token.size() != 2 || !IsHexDigit(token.at(0)) || !IsHexDigit(token.at(1)))
            return std::nullopt;
        bytes += static_cast<char>(token.toUInt(nullptr, 16));
    }
    return bytes;
}

QString Utf16LeToString(const QByteArray &bytes)
{
    QString s;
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
ValueParse ParseData(const QString &data, RegValue &value)
{
    if (data == QLatin1String("-"))
        return ValueParse::Delete;
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const std::optional<QString> text = ParseQuoted(data, pos);
        if (!text || pos != data.size())
            return ValueParse::Fail;
        value = RegValue::String(*text);
        return ValueParse::Ok;
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6);
        if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
            return ValueParse::Fail;
        value = RegValue::Dword(digits.toUInt(nullptr, 16));
        return ValueParse::Ok;
    }
    if (!data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return ValueParse::Fail;
    uint32_t type = RegBinary;
    qsizetype colon = 3;
    if (data.mid(3, 1) == QLatin1String("(")) {
        const qsizetype close = data.indexOf(QLatin1Char(')'));
        const QString number = data.mid(4, close - 4);
        bool ok = false;
        type = number.size() <= 8 ? number.toUInt(&ok, 16) : 0;
        if (close < 0 || !ok || !std::all_of(number.begin(), number.end(), IsHexDigit))
            return ValueParse::Fail;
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
        if (text.endsWith(QChar(0)))
            text.chop(1);
        value.text = text;
    } else if (type == RegDword) {
        if (bytes->size() != 4)
            return ValueParse::Fail;
        const auto *b = reinterpret_cast<const unsigned char *>(bytes->constData());
        value.dword = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    } else {
        value.raw = *bytes;
    }
    return ValueParse::Ok;
}

QString Quote(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString HexList(const QByteArray &bytes)
{
    QStringList parts;
    for (char b : bytes)
        parts << QStringLiteral("%1").arg(uint(static_cast<unsigned char>(b)), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(','));
}

QString DataText(const RegValue &v)
{
    switch (v.type) {
    case RegDword:
        return QStringLiteral("dword:%1").arg(v.dword, 8, 16, QLatin1Char('0'));
    case RegSz: {
        // A line break or NUL cannot stand inside a quoted line.
        const bool plain = std::none_of(v.text.begin(), v.text.end(), [](QChar c) { return c.unicode() < 0x20; });
        if (plain)
            return Quote(v.text);
        return QStringLiteral("hex(1):") + HexList(StringToUtf16Le(v.text));
    }
    case RegExpandSz:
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
void ShareLikeFolder(const QString &path)
{
    const QFileDevice::Permissions folder = QFileInfo(QFileInfo(path).absolutePath()).permissions();
    QFileDevice::Permissions file = QFile::permissions(path);
    if (folder & QFileDevice::WriteGroup)
        file |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (folder & QFileDevice::WriteOther)
        file |= QFileDevice::ReadOther | QFileDevice::WriteOther;
    QFile::setPermissions(path, file);
}

} // namespace

ZZRegistryHive::ZZRegistryHive(QString filePath, bool readOnly) : filePath_(std::move(filePath)), readOnly_(readOnly)
{
}

QString ZZRegistryHive::CanonicalPath(const QString &path, bool *valid)
{
    QStringList parts = path.split(QLatin1Char('\\'));
    if (!parts.isEmpty() && parts.first().startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive))
        parts.removeFirst();
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    bool ok = true;
    for (const QString &p : parts)
        if (p.isEmpty() || std::any_of(p.begin(), p.end(), [](QChar c) { return c.unicode() < 0x20; }))
            ok = false;
    if (valid)
        *valid = ok;
    if (!ok || parts.isEmpty())
        return QString();
    return QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

ZZRegistryHive::Key *ZZRegistryHive::Find(const QString &path)
{
    auto it = keys_.find(Fold(CanonicalPath(path)));
    return it == keys_.end() ? nullptr : &*it;
}

const ZZRegistryHive::Key *ZZRegistryHive::Find(const QString &path) const
{
    auto it = keys_.find(Fold(CanonicalPath(path)));
    return it == keys_.end() ? nullptr : &*it;
}

bool ZZRegistryHive::KeyExists(const QString &path) const
{
    return CanonicalPath(path).isEmpty() || Find(path) != nullptr;
}

void ZZRegistryHive::CreateKey(const QString &path)
{
    const QString canonical = CanonicalPath(path);
    qsizetype from = 1;
    while (!canonical.isEmpty()) {
        const qsizetype end = canonical.indexOf(QLatin1Char('\\'), from);
        const QString prefix = end < 0 ? canonical : canonical.left(end);
        const QString folded = Fold(prefix);
        if (!keys_.contains(folded))
            keys_.insert(folded, Key{prefix, {}});
        if (end < 0)
            break;
        from = end + 1;
    }
}

bool ZZRegistryHive::DeleteKey(const QString &path)
{
    const QString folded = Fold(CanonicalPath(path));
    if (folded.isEmpty() || !keys_.contains(folded))
        return false;
    const QString below = folded + QLatin1Char('\\');
    for (auto it = keys_.begin(); it != keys_.end();)
        it = it.key() == folded || it.key().startsWith(below) ? keys_.erase(it) : std::next(it);
    return true;
}

bool ZZRegistryHive::HasSubkeys(const QString &path) const
{
    const QString below = Fold(CanonicalPath(path)) + QLatin1Char('\\');
    auto it = keys_.lowerBound(below);
    return it != keys_.end() && it.key().startsWith(below);
}

const RegValue *ZZRegistryHive::Value(const QString &path, const QString &name) const
{
    const Key *key = Find(path);
    if (!key)
        return nullptr;
    const QString folded = Fold(name);
    for (const Entry &e : key->values)
        if (Fold(e.name) == folded)
            return &e.value;
    return nullptr;
}

void ZZRegistryHive::SetValue(const QString &path, const QString &name, const RegValue &value)
{
    if (CanonicalPath(path).isEmpty())
        return;
    CreateKey(path);
    Key *key = Find(path);
    const QString folded = Fold(name);
    for (Entry &e : key->values)
        if (Fold(e.name) == folded) {
            e.value = value;
            return;
        }
    key->values.append({name, value});
}

bool ZZRegistryHive::DeleteValue(const QString &path, const QString &name)
{
    Key *key = Find(path);
    if (!key)
        return false;
    const QString folded = Fold(name);
    return key->values.removeIf([&](const Entry &e) { return Fold(e.name) == folded; }) > 0;
}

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

QByteArray ZZRegistryHive::ToText() const
{
    QString text = QLatin1String(kHeader5) + QLatin1String("\n\n");
    for (const Key &key : keys_) {
        text += QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const Entry &e : key.values)
            text += (e.name.isEmpty() ? QStringLiteral("@") : Quote(e.name)) + QLatin1Char('=') + DataText(e.value) +
                    QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool ZZRegistryHive::FromText(const QByteArray &bytes)
{
    keys_.clear();
    const QStringList lines = DecodeLines(bytes);
    qsizetype i = 0;
    auto nextLine = [&]() {
        QString line = lines.at(i++);
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    };
    // The first line that is not empty says what the file is. Without it the
    // file counts as damaged, but its keys are still read: a spoilt first line
    // must not cost every setting.
    QString first;
    while (i < lines.size() && first.isEmpty())
        first = nextLine().remove(QChar(0xFEFF)).trimmed();
    bool clean = first == QLatin1String(kHeader5) || first == QLatin1String(kHeader4);
    if (!clean && !first.isEmpty())
        --i;

    // Values go here; none after a line that is no value line, since it may
    // be what is left of the next key's header.
    std::optional<QString> current;
    while (i < lines.size()) {
        QString line = nextLine();
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            current.reset();
            bool valid = false;
            const bool remove = line.startsWith(QLatin1String("[-"));
            const QString path = line.endsWith(QLatin1Char(']'))
                                     ? CanonicalPath(line.mid(remove ? 2 : 1, line.size() - (remove ? 3 : 2)), &valid)
                                     : QString();
            if (!valid) {
                clean = false;
            } else if (remove) {
                DeleteKey(path);
            } else if (!path.isEmpty()) {
                CreateKey(path);
                current = path;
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
            current.reset();
            continue;
        }
        QString data = line.mid(pos + 1).trimmed();
        if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
            while (data.endsWith(QLatin1Char('\\')) && i < lines.size()) {
                data.chop(1);
                data += nextLine().trimmed();
            }
        RegValue value;
        switch (ParseData(data, value)) {
        case ValueParse::Ok:
            SetValue(*current, name, value);
            break;
        case ValueParse::Delete:
            DeleteValue(*current, name);
            break;
        case ValueParse::Fail:
            // Name and "=" are intact: only this value is lost.
            clean = false;
            break;
        }
    }
    return clean;
}

void ZZRegistryHive::Reload()
{
    keys_.clear();
    damaged_ = false;
    unreadable_ = false;
    QFile file(filePath_);
    if (filePath_.isEmpty() || !file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable_ = true;
        damaged_ = true;
        return;
    }
    const QByteArray bytes = file.read(kMaxFileBytes);
    const bool whole = file.atEnd();
    damaged_ = !FromText(bytes) || !whole;
}

bool ZZRegistryHive::Writable() const
{
    if (filePath_.isEmpty() || readOnly_)
        return false;
    const QFileInfo file(filePath_);
    if (file.exists())
        return file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
    // The folders are created on the first save.
    QFileInfo dir(file.absolutePath());
    while (!dir.exists() && !dir.isRoot())
        dir = QFileInfo(dir.absolutePath());
    return dir.isDir() && dir.isWritable();
}

bool ZZRegistryHive::Commit(const std::vector<HiveChange> &changes)
{
    if (filePath_.isEmpty() || readOnly_ || !QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        return false;
    QLockFile lock(filePath_ + QLatin1String(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs))
        return false;
    Reload();
    if (unreadable_)
        return false;
    for (const HiveChange &c : changes)
        Apply(c);
    if (damaged_) {
        const QString kept = filePath_ + QLatin1String(".damaged");
        QFile::remove(kept);
        QFile::copy(filePath_, kept);
    }
    const bool created = !QFileInfo::exists(filePath_);
    QSaveFile out(filePath_);
    if (!out.open(QIODevice::WriteOnly) || out.write(ToText()) < 0 || !out.commit())
        return false;
    if (created)
        ShareLikeFolder(filePath_);
    damaged_ = false;
    return true;
}
