// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// One message on the wire: exactly 236 bytes, no framing around it.
// Integers are 32-bit little-endian, text is Windows-1252 behind a length byte.
class NetRecord
{
public:
    static constexpr int kSize = 236;

    enum Kind : uint8_t {
        Info = 0,
        Spieler = 1,
        NeuePartie = 2,
        Austeilen = 3,
        IstDran = 4,
        Karte = 5,
        Ziehen = 6,
        Sync = 7,
        Dabei = 8,
        IchBin = 9,
        Herald = 10,
        Los = 11
    };

    // Header and body offsets.
    enum : int {
        OffSeat = 0,
        OffToSeat = 4,
        OffSeats = 8,
        OffKind = 12,
        OffString = 13,
        OffInfoText = 34,
        OffInt1 = 16,
        OffInt2 = 20,
        OffInt3 = 24,
        OffPlayed = 20,
        OffRunde = 21
    };
    // Longest text of each string field.
    enum : int { MaxKeyword = 20, MaxInfoText = 200, MaxName = 40, MaxList = 150 };

    // "Talvore' ZibZib Version 1999.1 ready", 36 characters.
    static const char kHerald[];

    NetRecord() { bytes_.fill(0); }
    static NetRecord FromBytes(const char *data);

    const std::array<uint8_t, kSize> &Bytes() const { return bytes_; }
    const char *Data() const { return reinterpret_cast<const char *>(bytes_.data()); }

    int32_t Int(int offset) const;
    void SetInt(int offset, int32_t value);
    uint8_t Byte(int offset) const { return bytes_[size_t(offset)]; }
    void SetByte(int offset, uint8_t value) { bytes_[size_t(offset)] = value; }

    // A string at offset whose length byte may claim more than the field
    // holds: only the bytes up to fieldEnd (exclusive) are read. What comes
    // from another machine is one line: see PlainLine.
    QString String(int offset, int fieldEnd) const;
    // Writes text cut to maxLength characters.
    void SetString(int offset, const QString &text, int maxLength);

    int32_t Seat() const { return Int(OffSeat); }
    void SetSeat(int32_t seat) { SetInt(OffSeat, seat); }
    int32_t ToSeat() const { return Int(OffToSeat); }
    int32_t Seats() const { return Int(OffSeats); }
    uint8_t RecordKind() const { return Byte(OffKind); }

    // The fields of each kind.
    QString Keyword() const { return String(OffString, OffInfoText); }
    QString InfoText() const { return String(OffInfoText, kSize - 1); }
    QString Name() const { return String(OffString, kSize); }
    // Ziehen: any byte other than 0 counts as 1.
    bool Played() const { return Byte(OffPlayed) != 0; }
    bool RundeFlag() const { return Byte(OffRunde) != 0; }
    bool IsHerald() const;

    static NetRecord MakeInfo(int seat, const QString &keyword, const QString &text);
    static NetRecord MakeString(Kind kind, int seat, const QString &text, int maxLength);
    static NetRecord MakeInts(Kind kind, int seat, int32_t a = 0, int32_t b = 0, int32_t c = 0);
    static NetRecord MakeZiehen(int seat, int32_t ruleState, bool played, bool runde);
    static NetRecord MakeHerald();

private:
    std::array<uint8_t, kSize> bytes_;
};

// Text for one line of the screen: every control character and line or
// paragraph separator is taken out, a run of them inside the text becomes one
// space. Received names and chat lines pass through it on every machine alike,
// so a peer cannot break a chat entry or a "[name]" header into lines.
QString PlainLine(const QString &text);

// Seat numbering: the dealer's seat s as the client in slot r of n seats sees
// it; 0 and values outside 1 ... n pass unchanged. Only the Seat field is
// numbered so: a rule state that names a seat (a Runde, 19 ... 22) travels as
// its sender has it, and no receiver takes the seat from it.
int RotateSeat(int s, int r, int n);
// The other way: the seat c of the client in slot r in the dealer's numbering.
int UnrotateSeat(int c, int r, int n);
