// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/Cp1252.h"

#include <array>

namespace
{

// 0x80 ... 0x9F; everything else is the same as Latin-1. 0 = unassigned.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// U+0080 to U+009F miss both direct ranges and are not in kHigh, so they become '?'. U+20AC sits
// at index 0 and becomes 0x80.
char ToByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QString Cp1252::Decode(const char *bytes, int length)
{
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table.
        const auto b = uint8_t(bytes[i]);
        const bool high = b >= 0x80 && b < 0xA0;
        // 0x80 reads index 0 and gives U+20AC; 0x81 finds a 0 there and gives U+FFFD.
        text[i] = QChar(!high ? char16_t(b) : kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : char16_t(0xFFFD));
    }
    return text;
}

QByteArray Cp1252::Encode(const QString &text, int maxLength)
{
    QByteArray bytes;
    const int n = std::min<int>(int(text.size()), maxLength);
    bytes.reserve(n);
    for (int i = 0; i < n; ++i)
        bytes.append(ToByte(text[i].unicode()));
    return bytes;
}
