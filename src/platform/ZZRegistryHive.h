#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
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
//
// Any local user may write a shared settings file, so its cost is bounded:
// reading and saving take O(n log n) in the file's size, and keys, values and
// names beyond the caps below are dropped as damaged.
class ZZRegistryHive
{
public:
    explicit ZZRegistryHive(QString filePath = QString(), bool readOnly = false);
    ~ZZRegistryHive();
    ZZRegistryHive(const ZZRegistryHive &) = delete;
    ZZRegistryHive &operator=(const ZZRegistryHive &) = delete;

    // Replaces the memory image by the file's content (skipped when the file
    // is unchanged since it was last read or written). A missing file is an
    // empty hive; unreadable parts of a damaged file are left out. Changes of
    // saves that failed are applied again on top. Never writes anything.
    void Reload();
    // The last reload met something it could not read.
    bool Damaged() const { return damaged_; }
    // A save could create or replace the file (never for a read-only hive).
    bool Writable() const;
    // Only read, never written, whatever the file's rights say.
    bool ReadOnly() const { return readOnly_; }

    // Why the last commit wrote nothing.
    enum class SaveError { None, Busy, Folder, Unreadable, Write, Full };
    struct SaveFailure {
        SaveError error = SaveError::None;
        QString detail; // the system's message, where there is one
    };
    // Under the lock file: rereads the file, applies the changes and replaces
    // the file atomically. A damaged file is kept beside it as "<file>.damaged"
    // first. False when nothing was written: the changes then stay in memory
    // and go into the next commit.
    bool Commit(const std::vector<HiveChange> &changes);
    const SaveFailure &LastFailure() const { return failure_; }
    // Changes of failed commits that no commit has written yet.
    bool HasUnsaved() const { return !unsaved_.empty(); }
    // How long a commit waits for another instance's save to end.
    void SetLockWait(int ms) { lockWaitMs_ = ms; }

    void Apply(const HiveChange &change);

    bool KeyExists(const QString &path) const;
    // Creates the key and every missing parent; false for an invalid path or
    // when a cap would be passed.
    bool CreateKey(const QString &path);
    // Removes the key with all its subkeys; false when it did not exist.
    bool DeleteKey(const QString &path);
    bool HasSubkeys(const QString &path) const;
    // nullptr when the key or the value does not exist.
    const RegValue *Value(const QString &path, const QString &name) const;
    // False (nothing stored) for an invalid path or name, or past a cap.
    bool SetValue(const QString &path, const QString &name, const RegValue &value);
    bool DeleteValue(const QString &path, const QString &name);

    // The export text of the memory image, and reading one into it. A key
    // without values is written only where no subkey implies it.
    QByteArray ToText() const;
    // Returns false when parts could not be read; those are left out.
    bool FromText(const QByteArray &bytes);

    // "\A\b" for "A\b", "\A\b\" and "HKEY_CURRENT_USER\A\b"; empty for an
    // invalid path (an empty component, a name the text form cannot carry,
    // too long a name or too many levels).
    static QString CanonicalPath(const QString &path, bool *valid = nullptr);
    // A value name the text form can carry (the empty one is the default value).
    static bool ValidValueName(const QString &name);

    // Larger files are read only this far (and count as damaged).
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // Caps; the registry's own limits where it has them.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxKeyName = 255;
    static constexpr int kMaxValueName = 16383;
    static constexpr int kMaxValuesPerKey = 10000;
    static constexpr int kMaxKeys = 100000;
    static constexpr int kMaxValues = 200000;
    // A save waits this long for another instance's save.
    static constexpr int kLockWaitMs = 10000;

private:
    struct Entry {
        QString name;
        RegValue value;
        uint64_t order = 0; // values are written in the order they were created
    };
    struct Key {
        QString name;
        std::map<QString, std::unique_ptr<Key>> subkeys; // by folded name
        QHash<QString, Entry> values;                    // by folded name
    };

    static QString Fold(const QString &s) { return s.toCaseFolded(); }
    static bool SplitPath(const QString &path, QStringList &parts);
    Key *Find(const QString &path);
    const Key *Find(const QString &path) const;
    Key *Create(const QStringList &parts);
    bool Set(Key &key, const QString &name, const RegValue &value);
    void Clear();
    void Forget(const Key &key);
    void Write(const Key &key, QString &path, QString &text) const;
    bool ReadFile();
    bool Fail(SaveError error, const QString &detail = QString());

    QString filePath_;
    bool readOnly_ = false;
    Key root_;
    qsizetype keyCount_ = 0;
    qsizetype valueCount_ = 0;
    uint64_t nextOrder_ = 0;
    bool damaged_ = false;
    bool unreadable_ = false; // the file exists but could not be opened
    // What the memory image was read from or written as; Reload skips an
    // unchanged file.
    QByteArray stamp_;
    std::vector<HiveChange> unsaved_;
    SaveFailure failure_;
    int lockWaitMs_ = kLockWaitMs;
};
