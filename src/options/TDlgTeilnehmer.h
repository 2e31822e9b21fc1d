#pragma once

#include <QString>

#include <array>

// 0 local player, 1 "Einfach", 2 "Taktisch", 3 "Netzwerk" (match set only).
using ParticipantKind = int;
enum : ParticipantKind { KindLocal = 0, KindEinfach = 1, KindTaktisch = 2, KindNetzwerk = 3 };

// Owner of the four seats: names and kinds in an own set (edited, stored) and
// a match set that the start modes and the network rewrite during a match.
class TDlgTeilnehmer {
public:
    struct Seat {
        QString name;
        ParticipantKind kind = KindLocal;
        bool operator==(const Seat &) const = default;
    };
    using SeatSet = std::array<Seat, 4>;

    TDlgTeilnehmer();

    static SeatSet Defaults();

    QString GetName(int seat) const;
    void SetName(int seat, const QString &name);
    bool IsLocal(int seat) const { return KindOf(seat) == KindLocal; }
    bool IsEinfach(int seat) const { return KindOf(seat) == KindEinfach; }
    bool IsTaktisch(int seat) const { return KindOf(seat) == KindTaktisch; }
    bool IsNetwork(int seat) const { return KindOf(seat) == KindNetzwerk; }
    void SetNetworkSeat(int seat, bool on);
    void SetDemo(bool on);
    void SetMatchMode(bool on);
    bool MatchMode() const { return matchMode_; }

    // Kind of a seat in the current set; -1 outside 1 ... 4.
    ParticipantKind KindOf(int seat) const;

    SeatSet &OwnSet() { return own_; }
    const SeatSet &OwnSet() const { return own_; }
    const SeatSet &MatchSet() const { return match_; }

private:
    static bool Valid(int seat) { return seat >= 1 && seat <= 4; }
    SeatSet &Current() { return matchMode_ ? match_ : own_; }
    const SeatSet &Current() const { return matchMode_ ? match_ : own_; }

    bool matchMode_ = false;
    SeatSet own_;
    SeatSet match_;
};
