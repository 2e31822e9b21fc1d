// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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

    // Why the last commit wrote nothing. Pending is no failure: another
    // process holds the lock, and the changes are saved in the background the
    // moment it lets go (Busy once that took longer than the lock wait).
    enum class SaveError { None, Pending, Busy, Folder, Unreadable, Write, Full, NotAFile, ForeignLink };
    struct SaveFailure {
        SaveError error = SaveError::None;
        QString detail; // the system's message, where there is one
    };
    // Under the lock file: rereads the file, applies the changes and replaces
    // the file atomically. A damaged file is kept beside it as "<file>.damaged"
    // first (the bytes that were read, nothing more). Never waits for the
    // lock: while another process holds it, a thread of the hive's own waits
    // and saves. False when nothing was written yet: the changes then stay in
    // memory and go into the next commit or the waiting save.
    bool Commit(const std::vector<HiveChange> &changes);
    const SaveFailure &LastFailure() const { return failure_; }
    // Changes that no commit has written yet.
    bool HasUnsaved() const;
    // Waits at most ms for a save waiting in the background; true when none
    // is left.
    bool Flush(int ms);
    // How long a save may wait for another instance before it says so.
    void SetLockWait(int ms) { lockWaitMs_ = ms; }
    // Why a commit could not write the file as things stand, None when it
    // could (a read-only hive: Folder).
    SaveError WhyNotWritable() const;
    // The program's own keys: when a save does not fit the caps, it keeps the
    // subtree at this path and drops the rest (kept in "<file>.damaged").
    void SetOwnKey(const QString &path) { ownKey_ = path; }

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
    // Maps, not hashes: a hash allocates a table of its own for each key, and
    // a file of 100,000 keys with one value each would cost hundreds of MB.
    struct Key {
        QString name;
        std::map<QString, std::unique_ptr<Key>> subkeys; // by folded name
        std::map<QString, Entry> values;                 // by folded name
    };
    struct Queue;
    class Saver;

    static QString Fold(const QString &s) { return s.toCaseFolded(); }
    static bool SplitPath(const QString &path, QStringList &parts);
    Key *Find(const QString &path);
    const Key *Find(const QString &path) const;
    Key *Create(const QStringList &parts);
    bool Set(Key &key, const QString &name, const RegValue &value);
    void Clear();
    void Forget(const Key &key);
    void Write(const Key &key, QString &path, QString &text) const;
    void Recount();
    void KeepOnly(const QStringList &paths, bool subtrees);
    // Reads the file into the memory image and puts the changes on top; raw
    // keeps the bytes read.
    bool ReadFile(const std::vector<HiveChange> &changes, QByteArray *raw = nullptr);
    // The save itself, with the lock held: reread, changes on top, written.
    SaveFailure SaveLocked(const std::vector<HiveChange> &changes);
    bool Fail(SaveError error, const QString &detail = QString());
    std::vector<HiveChange> Unsaved() const;

    QString filePath_;
    bool readOnly_ = false;
    Key root_;
    qsizetype keyCount_ = 0;
    qsizetype valueCount_ = 0;
    uint64_t nextOrder_ = 0;
    bool damaged_ = false;
    bool unreadable_ = false; // the file exists but could not be opened
    bool notAFile_ = false;
    bool foreignLink_ = false;
    int fileMode_ = -1; // the permission bits of the file read, -1 without one
    // Keys and values refused for a cap since this was last reset.
    qsizetype refused_ = 0;
    QString ownKey_;
    // What the memory image was read from or written as; Reload skips an
    // unchanged file.
    QByteArray stamp_;
    // The changes not yet written, shared with a save waiting in the background.
    std::shared_ptr<Queue> queue_;
    SaveFailure failure_;
    int lockWaitMs_ = kLockWaitMs;
};
