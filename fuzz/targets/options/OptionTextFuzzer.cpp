// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a rule set or a scoring set: read without harm, and the text
// of what was read reads back to the same set.
#include "options/TDlgRegeln.h"
#include "options/TDlgWertung.h"

#include <cstdio>
#include <cstdlib>

namespace
{

template <typename Owner>
void RoundTrip(const QString &text)
{
    Owner read;
    read.FromText(text);
    const QString normalised = read.ToText();
    Owner back;
    if (!back.FromText(normalised) || back.ToText() != normalised) {
        std::fprintf(stderr, "text form does not read back: %s\n", qPrintable(normalised));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    // The wire carries Windows-1252; Latin-1 gives every byte a character.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    RoundTrip<TDlgRegeln>(text);
    RoundTrip<TDlgWertung>(text);
    return 0;
}
