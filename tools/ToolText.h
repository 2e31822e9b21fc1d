// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>

// What every command-line tool shares about text and numbers from outside:
// an argument, a library string or a peer's name goes to the terminal escaped,
// a number is plain digits, a value that looks like an option is no value.
namespace ToolText
{

// Control characters, line and paragraph separators and the characters that
// steer the direction of text (U+202E and its kin) as \xHH or \uHHHH, so that
// nothing read from outside can move the cursor, retitle the terminal or turn
// a line around; everything else as it is.
QString Escaped(const QString &text);

// Decimal digits only (no sign, no blanks), lo ... hi.
bool PlainNumber(const QString &text, int64_t lo, int64_t hi, int64_t &out);

// "--name --help": the flag's value is missing rather than "--help".
inline bool LooksLikeOption(const QString &value)
{
    return value.startsWith(QLatin1String("--"));
}

// One line, escaped, in UTF-8, flushed, so a reading process sees it at once.
void PrintLine(const QString &line, FILE *to = stdout);

} // namespace ToolText
