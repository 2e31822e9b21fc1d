// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetRecord.h"

#include "network/Cp1252.h"

#include <algorithm>
#include <cstring>

// Both sides must agree on this text byte for byte: MakeHerald() sends it and IsHerald() accepts
// nothing else.
const char NetRecord::kHerald[] = "Talvore' ZibZib Version 1999.1 ready";

// The caller must supply at least kSize readable bytes; no length is checked here.
NetRecord NetRecord::FromBytes(const char *data)
{
    NetRecord r;
    std::memcpy(r.bytes_.data(), data, kSize);
    return r;
}

int32_t NetRecord::Int(int offset) const
{
    const uint8_t *p = bytes_.data() + offset;
    // Little-endian on any host: bytes 01 02 00 00 give 513. Widening to uint32_t first keeps the
    // shift by 24 out of the sign bit of an int.
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void NetRecord::SetInt(int offset, int32_t value)
{
    const auto v = uint32_t(value);
    uint8_t *p = bytes_.data() + offset;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

QString NetRecord::String(int offset, int fieldEnd) const
{
    // The length byte comes from the peer and is capped to the field: with offset 10 and fieldEnd
    // 20, a length of 200 reads only 9 characters.
    const int length = std::min(int(bytes_[size_t(offset)]), fieldEnd - offset - 1);
    return PlainLine(Cp1252::Decode(Data() + offset + 1, std::max(length, 0)));
}

namespace
{

bool BreaksTheLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

// A run of breaking characters between texts becomes one space, and those at either end vanish:
// "\r\nA\r\n\tB\n" gives "A B". Tabs count as breaking, being control characters.
QString PlainLine(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), BreaksTheLine))
        return text;
    QString line;
    line.reserve(text.size());
    bool gap = false;
    for (const QChar c : text) {
        if (BreaksTheLine(c)) {
            gap = true;
            continue;
        }
        if (gap && !line.isEmpty())
            line.append(QLatin1Char(' '));
        gap = false;
        line.append(c);
    }
    return line;
}

// maxLength must fit both the field and the single length byte, so at most 255. Bytes after the
// text keep their old content.
void NetRecord::SetString(int offset, const QString &text, int maxLength)
{
    const QByteArray bytes = Cp1252::Encode(text, maxLength);
    bytes_[size_t(offset)] = uint8_t(bytes.size());
    std::memcpy(bytes_.data() + offset + 1, bytes.constData(), size_t(bytes.size()));
}

bool NetRecord::IsHerald() const
{
    // Leaves out the terminating zero, which is not part of the length on the wire.
    const size_t n = sizeof(kHerald) - 1;
    return bytes_[OffString] == n && std::memcmp(Data() + OffString + 1, kHerald, n) == 0;
}

NetRecord NetRecord::MakeInfo(int seat, const QString &keyword, const QString &text)
{
    NetRecord r;
    r.SetSeat(seat);
    r.SetByte(OffKind, Info);
    r.SetString(OffString, keyword, MaxKeyword);
    r.SetString(OffInfoText, text, MaxInfoText);
    return r;
}

NetRecord NetRecord::MakeString(Kind kind, int seat, const QString &text, int maxLength)
{
    NetRecord r;
    r.SetSeat(seat);
    r.SetByte(OffKind, kind);
    r.SetString(OffString, text, maxLength);
    return r;
}

NetRecord NetRecord::MakeInts(Kind kind, int seat, int32_t a, int32_t b, int32_t c)
{
    NetRecord r;
    r.SetSeat(seat);
    r.SetByte(OffKind, kind);
    r.SetInt(OffInt1, a);
    r.SetInt(OffInt2, b);
    r.SetInt(OffInt3, c);
    return r;
}

NetRecord NetRecord::MakeZiehen(int seat, int32_t ruleState, bool played, bool runde)
{
    NetRecord r;
    r.SetSeat(seat);
    r.SetByte(OffKind, Ziehen);
    r.SetInt(OffInt1, ruleState);
    r.SetByte(OffPlayed, played ? 1 : 0);
    r.SetByte(OffRunde, runde ? 1 : 0);
    return r;
}

NetRecord NetRecord::MakeHerald()
{
    return MakeString(Herald, 0, QString::fromLatin1(kHerald), 255);
}

// Renumbers seats so that seat r becomes 1: with n = 4 and r = 3, seat 3 gives 1 and seat 1 gives
// 3. Numbers outside 1 to n, such as 0, pass unchanged.
int RotateSeat(int s, int r, int n)
{
    return s >= 1 && s <= n && n > 0 ? (s - r + n) % n + 1 : s;
}

// The inverse of RotateSeat() for the same r and n: with n = 4 and r = 3, 3 gives (3 + 3 - 2) % 4
// + 1 = 1.
int UnrotateSeat(int c, int r, int n)
{
    return c >= 1 && c <= n && n > 0 ? (c + r - 2) % n + 1 : c;
}
