#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

// Value types, numbered as the registry numbers them.
enum : uint32_t { RegNone = 0, RegSz = 1, RegExpandSz = 2, RegBinary = 3, RegDword = 4 };

// One stored value. Strings keep what was stored (an embedded NUL included);
// types this program never writes keep their bytes so that a save returns
// them unchanged.
struct RegValue {
    uint32_t type = RegNone;
    uint32_t dword = 0;
    QString text;
    QByteArray raw;

    static RegValue Dword(uint32_t v) { return {RegDword, v, {}, {}}; }
    static RegValue String(const QString &s) { return {RegSz, 0, s, {}}; }
    bool operator==(const RegValue &) const = default;
};

// One step of a save, recorded so that it can be replayed onto what another
// instance wrote in the meantime.
struct HiveChange {
    enum Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    Kind kind = CreateKey;
    QString path;
    QString name;
    RegValue value;
};

// The keys and values of one root, kept in memory and stored as a text file in
// the registry editor's export format. Key and value names compare without
// regard to case and keep the case they were created with. Paths are absolute
// with a leading backslash ("\Software\Hevrin"); the empty path is the root.
class ZZRegistryHive
{
public:
    explicit ZZRegistryHive(QString filePath = QString(), bool readOnly = false);

    // Replaces the memory image by the file's content. A missing file is an
    // empty hive; unreadable parts of a damaged file are left out. Never
    // writes anything.
    void Reload();
    // The last reload met something it could not read.
    bool Damaged() const { return damaged_; }
    // A save could create or replace the file (never for a read-only hive).
    bool Writable() const;
    // Under the lock file: rereads the file, applies the changes and replaces
    // the file atomically. A damaged file is kept beside it as "<file>.damaged"
    // first. False when nothing was written.
    bool Commit(const std::vector<HiveChange> &changes);

    void Apply(const HiveChange &change);

    bool KeyExists(const QString &path) const;
    // Creates the key and every missing parent.
    void CreateKey(const QString &path);
    // Removes the key with all its subkeys; false when it did not exist.
    bool DeleteKey(const QString &path);
    bool HasSubkeys(const QString &path) const;
    // nullptr when the key or the value does not exist.
    const RegValue *Value(const QString &path, const QString &name) const;
    void SetValue(const QString &path, const QString &name, const RegValue &value);
    bool DeleteValue(const QString &path, const QString &name);

    // The export text of the memory image, and reading one into it.
    QByteArray ToText() const;
    // Returns false when parts could not be read; those are left out.
    bool FromText(const QByteArray &bytes);

    // "\A\b" for "A\b", "\A\b\" and "HKEY_CURRENT_USER\A\b"; empty for an
    // invalid path (an empty or control-character component).
    static QString CanonicalPath(const QString &path, bool *valid = nullptr);

    // Larger files are read only this far (and count as damaged).
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

private:
    struct Entry {
        QString name;
        RegValue value;
    };
    struct Key {
        QString path;
        QList<Entry> values;
    };

    static QString Fold(const QString &s) { return s.toCaseFolded(); }
    Key *Find(const QString &path);
    const Key *Find(const QString &path) const;

    QString filePath_;
    bool readOnly_ = false;
    QMap<QString, Key> keys_; // by folded canonical path
    bool damaged_ = false;
    bool unreadable_ = false; // the file exists but could not be opened
};
