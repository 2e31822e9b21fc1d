// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file: reading never fails hard, and what a save
// writes reads back to the identical save, never much larger than the input.
#include "platform/ZZRegistryHive.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    ZZRegistryHive first;
    first.FromText(input);
    const QByteArray saved = first.ToText();
    ZZRegistryHive second;
    if (!second.FromText(saved)) {
        std::fprintf(stderr, "a save does not read back cleanly\n");
        std::abort();
    }
    if (second.ToText() != saved) {
        std::fprintf(stderr, "the second save differs from the first\n");
        std::abort();
    }
    // A byte of input may become six in a hex(1) text ("xx,00,"); nothing grows more.
    if (saved.size() > 64 + 6 * qsizetype(size)) {
        std::fprintf(stderr, "%zu bytes saved as %lld\n", size, qlonglong(saved.size()));
        std::abort();
    }
    return 0;
}
