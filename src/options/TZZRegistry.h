// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ZZRegistryHive.h"
#include "platform/ZZSettingsFiles.h"

#include <QString>

#include <functional>
#include <vector>

// The settings store: one section open at a time, reads that fall back to a
// default, writes that never fail visibly. Sections live below the product key
// "\Software\Hevrin\ZibZib" of the user root or of the machine root.
//
// Each open rereads the root's file, so one running instance sees what
// another saved; the writes of a section reach the file when it is closed,
// replayed under the file's lock onto its current content. A save that cannot
// be written keeps its values in memory (later opens see them, the next save
// writes them too) and is reported once through the save-failure handler.
// While another process holds the lock, the save waits on a thread of its own.
class TZZRegistry
{
public:
    static constexpr const char *kProductKey = "\\Software\\Hevrin\\ZibZib";
    static constexpr const char *kVendorKey = "\\Software\\Hevrin";
    // Longer strings are taken as read errors.
    static constexpr qsizetype kMaxStringLength = 4096;

    // The roots where the environment puts them.
    TZZRegistry();
    explicit TZZRegistry(const ZZSettingsFiles &files);
    ~TZZRegistry();
    TZZRegistry(const TZZRegistry &) = delete;
    TZZRegistry &operator=(const TZZRegistry &) = delete;

    // The product key followed by "\" and the section, or the product key
    // itself for the empty section.
    static QString SectionPath(const QString &section);

    // Closes the open section first. With mayCreate the key and its parents
    // are created and opened for writing, which fails when the root may not
    // be written; without it the key must exist and is opened for writing
    // where the root allows it, else for reading only.
    bool OpenSection(bool machineWide, const QString &section, bool mayCreate);
    void CloseSection();
    // Removes the section with all its subkeys and values.
    bool DeleteSection(bool machineWide, const QString &section);

    void WriteBoolSafe(const QString &name, bool value);
    void WriteIntegerSafe(const QString &name, int value);
    void WriteStringSafe(const QString &name, const QString &value);
    // Removes a value of the open section (no-op when missing).
    void DeleteValueSafe(const QString &name);

    bool ReadBoolDef(const QString &name, bool def) const;
    int ReadIntegerDef(const QString &name, int def) const;
    // An existing empty string is the empty string; the text ends at its
    // first NUL.
    QString ReadStringDef(const QString &name, const QString &def) const;

    QString OwnerName() const;
    QString ComputerDescription() const;
    // Removes the product key in both roots, and the vendor key where that
    // left it without subkeys.
    void DeleteAllSettings();

    const ZZSettingsFiles &Files() const { return files_; }

    // Called with a German message for the user when a save fails after the
    // previous one worked (so once for a run of failures).
    using SaveFailureHandler = std::function<void(const QString &message)>;
    void SetSaveFailureHandler(SaveFailureHandler handler) { saveFailed_ = std::move(handler); }
    // A save never waits for another instance's lock on the calling thread; it
    // is written in the background when the lock comes, and said once it has
    // waited this long (tests shorten it).
    void SetLockWait(int ms)
    {
        user_.SetLockWait(ms);
        machine_.SetLockWait(ms);
    }
    // Waits at most ms for saves that wait for another instance's lock; true
    // when none is left.
    bool WaitForSaves(int ms) { return user_.Flush(ms) && machine_.Flush(ms); }
    static QString SaveFailureText(const QString &file, const ZZRegistryHive::SaveFailure &failure);

private:
    ZZRegistryHive &Root(bool machineWide) { return machineWide ? machine_ : user_; }
    bool OpenKey(bool machineWide, const QString &path, bool mayCreate);
    bool DeleteKey(bool machineWide, const QString &path);
    const RegValue *Find(const QString &name) const;
    void Write(const QString &name, const RegValue &value);
    bool Saved(bool ok, const ZZRegistryHive::SaveFailure &failure);
    const QString &FileOf(const ZZRegistryHive *root) const { return root == &machine_ ? files_.machine : files_.user; }

    ZZSettingsFiles files_;
    ZZRegistryHive user_;
    ZZRegistryHive machine_;
    ZZRegistryHive *root_ = &user_;
    QString path_;
    bool open_ = false;
    bool writable_ = false;
    std::vector<HiveChange> pending_;
    SaveFailureHandler saveFailed_;
    bool failing_ = false;
};

// The process-wide store, created on first use.
TZZRegistry &SettingsStore();
