// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TZZRegistry.h"

#include "platform/ZZSystemInfo.h"

#include <QDir>

// Holds the settings in two hives, one for the user and one for the machine, behind a single
// cursor on the open section. Opening picks a hive, brings its memory image up to date and fixes
// the path. Writes change that image and are also collected in pending_, which closing hands to
// Commit for the file. Since pending_ belongs to whatever root_ points at, opening and deleting a
// key both close the section first. Commit results pass through Saved, which decides whether the
// user hears of a failure.
TZZRegistry::TZZRegistry() : TZZRegistry(ZZSettingsFiles::FromEnvironment()) {}

TZZRegistry::TZZRegistry(const ZZSettingsFiles &files) : files_(files), user_(files.user), machine_(files.machine, files.machineReadOnly)
{
    // A save into a file that is at its key or value caps keeps this subtree and drops what lies
    // outside it.
    for (ZZRegistryHive *root : {&user_, &machine_})
        root->SetOwnKey(QLatin1String(kProductKey));
}

TZZRegistry::~TZZRegistry()
{
    // Must come first: it moves the pending writes into the hive, where HasUnsaved can see them.
    CloseSection();
    // A last try for what failed to save earlier.
    for (ZZRegistryHive *root : {&user_, &machine_})
        if (root->HasUnsaved())
            root->Commit({});
}

QString TZZRegistry::SaveFailureText(const QString &file, const ZZRegistryHive::SaveFailure &failure)
{
    using E = ZZRegistryHive::SaveError;
    // Codes without a row here, such as Pending, end up with the fallback text below.
    static const std::pair<E, const char *> kReasons[] = {
        {E::Busy, "ein anderes laufendes Zib Zib gibt die Datei nicht frei"},
        {E::Folder, "der Ordner kann nicht angelegt oder nicht beschrieben werden"},
        {E::Unreadable, "die vorhandene Datei kann nicht gelesen werden"},
        {E::Write, "die Datei kann nicht geschrieben werden"},
        {E::Full, "die Datei hat zu viele Schlüssel oder Werte"},
        {E::NotAFile, "dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Ordner"},
        {E::ForeignLink, "dort steht ein Verweis, der einem anderen Benutzer gehört"},
    };
    QString reason = QStringLiteral("unbekannter Fehler");
    for (const auto &[error, text] : kReasons)
        if (error == failure.error)
            reason = QString::fromUtf8(text);
    if (!failure.detail.isEmpty())
        reason += QStringLiteral(" (%1)").arg(failure.detail);
    // Both arguments go in with one call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return QStringLiteral("Die Einstellungen konnten nicht in „%1“ gespeichert werden: %2. Sie gelten weiter, "
                          "bis Zib Zib beendet wird, und jedes weitere Speichern versucht es erneut.")
        .arg(QDir::toNativeSeparators(file), reason);
}

// Turns a run of failures into one message: the results fail, fail, ok, fail call the handler
// twice. A pending save counts as success for the caller but leaves failing_ unchanged.
bool TZZRegistry::Saved(bool ok, const ZZRegistryHive::SaveFailure &failure)
{
    // Waiting in the background for another process's lock is no failure yet.
    if (!ok && failure.error == ZZRegistryHive::SaveError::Pending)
        return true;
    if (ok) {
        failing_ = false;
    } else if (!failing_) {
        // Set even without a handler, so one installed later hears nothing of a run already under
        // way.
        failing_ = true;
        if (saveFailed_)
            saveFailed_(SaveFailureText(FileOf(root_), failure));
    }
    return ok;
}

QString TZZRegistry::SectionPath(const QString &section)
{
    return QLatin1String(kProductKey) + (section.isEmpty() ? QString() : QLatin1Char('\\') + section);
}

// Each false return leaves the section closed, because open_ is set last, but root_ has already
// moved by then.
bool TZZRegistry::OpenKey(bool machineWide, const QString &path, bool mayCreate)
{
    CloseSection();
    root_ = &Root(machineWide);
    root_->Reload();
    const ZZRegistryHive::SaveError notWritable = root_->WhyNotWritable();
    const bool writable = notWritable == ZZRegistryHive::SaveError::None;
    // Saved returns false for every error that can arrive here, so the open fails either way and
    // the call serves the message.
    if (mayCreate) {
        // A root kept read-only on purpose is no failure to report.
        if (!writable)
            return !root_->ReadOnly() && Saved(false, ZZRegistryHive::SaveFailure{notWritable, {}});
        if (ZZRegistryHive::CanonicalPath(path).isEmpty())
            return false; // no name a key can have
        // A root at its caps has no room for the key now; the save makes room for it.
        root_->CreateKey(path);
        // Queued even if the key already exists, so closing a section opened with mayCreate saves
        // the file although no value was written.
        pending_.push_back({HiveChange::CreateKey, path, {}, {}});
    } else if (!root_->KeyExists(path)) {
        return false;
    }
    path_ = path;
    open_ = true;
    // False only without mayCreate; reads then work, while writes and value deletions are dropped
    // silently.
    writable_ = writable;
    return true;
}

bool TZZRegistry::OpenSection(bool machineWide, const QString &section, bool mayCreate)
{
    return OpenKey(machineWide, SectionPath(section), mayCreate);
}

void TZZRegistry::CloseSection()
{
    if (!pending_.empty())
        Saved(root_->Commit(pending_), root_->LastFailure());
    // Cleared after a failed save too: the hive's own queue has the changes by now, and its next
    // Commit includes them.
    pending_.clear();
    open_ = false;
    writable_ = false;
    path_.clear();
}

bool TZZRegistry::DeleteKey(bool machineWide, const QString &path)
{
    CloseSection();
    root_ = &Root(machineWide);
    root_->Reload();
    if (!root_->KeyExists(path) || !root_->Writable())
        return false;
    // The image is not edited here; Commit replays the deletion onto the file's content or keeps
    // it queued for the next Reload. True can therefore also mean that the deletion still waits
    // for the lock.
    return Saved(root_->Commit({HiveChange{HiveChange::DeleteKey, path, {}, {}}}), root_->LastFailure());
}

bool TZZRegistry::DeleteSection(bool machineWide, const QString &section)
{
    return DeleteKey(machineWide, SectionPath(section));
}

void TZZRegistry::Write(const QString &name, const RegValue &value)
{
    if (!open_ || !writable_)
        return;
    const HiveChange change{HiveChange::SetValue, path_, name, value};
    // Applied now so that reads in the same section see the value, and queued so that the save can
    // replay it onto newer file content.
    root_->Apply(change);
    pending_.push_back(change);
}

void TZZRegistry::WriteBoolSafe(const QString &name, bool value)
{
    Write(name, RegValue::Dword(value ? 1 : 0));
}

void TZZRegistry::WriteIntegerSafe(const QString &name, int value)
{
    // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF and ReadIntegerDef casts
    // it back to -1.
    Write(name, RegValue::Dword(static_cast<uint32_t>(value)));
}

void TZZRegistry::WriteStringSafe(const QString &name, const QString &value)
{
    Write(name, RegValue::String(value));
}

void TZZRegistry::DeleteValueSafe(const QString &name)
{
    if (!open_ || !writable_)
        return;
    const HiveChange change{HiveChange::DeleteValue, path_, name, {}};
    root_->Apply(change);
    // Queued even when the image lacks the value, so one that another instance saved meanwhile is
    // removed as well.
    pending_.push_back(change);
}

// The pointer leads into the hive's image and is invalid after a reload that reads the file again,
// so use it at once and do not keep it.
const RegValue *TZZRegistry::Find(const QString &name) const
{
    return open_ ? root_->Value(path_, name) : nullptr;
}

bool TZZRegistry::ReadBoolDef(const QString &name, bool def) const
{
    const RegValue *v = Find(name);
    // A value of another type counts as missing: the string "1" yields def, while any nonzero
    // dword is true.
    return v && v->type == RegDword ? v->dword != 0 : def;
}

int TZZRegistry::ReadIntegerDef(const QString &name, int def) const
{
    const RegValue *v = Find(name);
    return v && v->type == RegDword ? static_cast<int>(v->dword) : def;
}

QString TZZRegistry::ReadStringDef(const QString &name, const QString &def) const
{
    const RegValue *v = Find(name);
    if (!v || (v->type != RegSz && v->type != RegExpandSz))
        return def;
    const qsizetype nul = v->text.indexOf(QChar(0));
    const QString text = nul < 0 ? v->text : v->text.left(nul);
    // Measured after the cut at the NUL: 4096 characters are accepted, 4097 yield def.
    return text.size() > kMaxStringLength ? def : text;
}

QString TZZRegistry::OwnerName() const
{
    return ZZSystemInfo::OwnerName();
}

QString TZZRegistry::ComputerDescription() const
{
    return ZZSystemInfo::ComputerDescription();
}

void TZZRegistry::DeleteAllSettings()
{
    const QString vendor = QLatin1String(kVendorKey);
    for (bool machineWide : {true, false}) {
        DeleteKey(machineWide, QLatin1String(kProductKey));
        // Opened without mayCreate, so a missing vendor key is not created by the check.
        if (OpenKey(machineWide, vendor, false)) {
            // Only subkeys count; values directly in the vendor key do not keep it from being
            // deleted.
            const bool empty = !root_->HasSubkeys(vendor);
            CloseSection();
            if (empty)
                DeleteKey(machineWide, vendor);
        }
    }
}

TZZRegistry &SettingsStore()
{
    static TZZRegistry store;
    return store;
}
