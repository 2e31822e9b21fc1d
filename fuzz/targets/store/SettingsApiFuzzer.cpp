// SPDX-License-Identifier: GPL-3.0-or-later
// Any section, value name and value through the store: saved, reread by
// another instance from the file, equal to what was written (or refused
// as a whole when the name cannot be stored).
#include "FuzzFolder.h"
#include "options/TZZRegistry.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// A character takes two input bytes, so up to twice maxChars bytes are drawn. The provider may
// return fewer, and the string may be empty.
QString TakeString(FuzzedDataProvider &in, size_t maxChars)
{
    const std::string bytes = in.ConsumeRandomLengthString(maxChars * 2);
    // UTF-16 code units, lone surrogates and controls included.
    QString s;
    // The low byte comes first: 41 00 gives "A", 00 D8 the lone surrogate U+D800. An odd last byte
    // is dropped, because the condition needs a full pair.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        s += QChar(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return s;
}

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir(FuzzFolderTemplate());
    const ZZSettingsFiles files{dir.filePath(QStringLiteral("user.reg")), dir.filePath(QStringLiteral("machine.reg"))};
    // The folder is static and outlives one input, so values saved by an earlier run would
    // otherwise mix with this one.
    QFile::remove(files.user);

    FuzzedDataProvider in(data, size);
    const QString section = TakeString(in, 40);
    TZZRegistry store(files);
    store.SetSaveFailureHandler([](const QString &) { Fail("a save failed"); });
    const bool open = store.OpenSection(false, section, true);
    const QString path = TZZRegistry::SectionPath(section);
    const bool validPath = !ZZRegistryHive::CanonicalPath(path).isEmpty();
    // The store and the hive must agree on which sections exist. The writes below run even if the
    // section stayed closed, and then nothing is expected back.
    if (open != validPath)
        Fail("a valid section does not open, or an invalid one does");
    QHash<QString, std::pair<QString, RegValue>> expected; // by folded name: first name, last value
    while (in.remaining_bytes() > 0) {
        const QString name = TakeString(in, 20);
        RegValue value;
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            // The signed number passes through uint32_t and back, so -1 is expected as 0xFFFFFFFF.
            value = RegValue::Dword(uint32_t(in.ConsumeIntegral<int32_t>()));
            store.WriteIntegerSafe(name, int(value.dword));
            break;
        case 1:
            value = RegValue::Dword(in.ConsumeBool() ? 1 : 0);
            store.WriteBoolSafe(name, value.dword != 0);
            break;
        default:
            value = RegValue::String(TakeString(in, 200));
            store.WriteStringSafe(name, value.text);
            break;
        }
        // Names that differ only in case are one value. Writing "Ab" = 1 and then "AB" = 2 leaves
        // one entry, looked up as "Ab" and expected to hold 2.
        if (open && ZZRegistryHive::ValidValueName(name)) {
            auto it = expected.find(name.toCaseFolded());
            if (it == expected.end())
                expected.insert(name.toCaseFolded(), {name, value});
            else
                it->second = value;
        }
    }
    store.CloseSection();

    // A separate hive reads the file, so the comparison cannot be met from the store's own memory.
    // The section is closed first.
    ZZRegistryHive reread(files.user);
    reread.Reload();
    if (reread.Damaged())
        Fail("the saved file reads as damaged");
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const RegValue *v = reread.Value(path, it->first);
        if (!v || !(*v == it->second))
            Fail("a value reads back different");
    }
    const QByteArray text = reread.ToText();
    ZZRegistryHive again;
    again.FromText(text);
    if (again.ToText() != text)
        Fail("the saved file does not save back identically");
    return 0;
}
