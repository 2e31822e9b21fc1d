// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>

// 0 local player, 1 "Einfach", 2 "Taktisch", 3 "Netzwerk" (match set only).
using ParticipantKind = int;
enum : ParticipantKind { KindLocal = 0, KindEinfach = 1, KindTaktisch = 2, KindNetzwerk = 3 };

class TZZRegistry;

// Owner of the four seats: names and kinds in an own set (edited, stored) and
// a match set that the start modes and the network rewrite during a match.
class TDlgTeilnehmer
{
public:
    struct Seat {
        QString name;
        ParticipantKind kind = KindLocal;
        bool operator==(const Seat &) const = default;
    };
    using SeatSet = std::array<Seat, 4>;

    TDlgTeilnehmer();
    // current_ points into the object.
    TDlgTeilnehmer(const TDlgTeilnehmer &) = delete;
    TDlgTeilnehmer &operator=(const TDlgTeilnehmer &) = delete;

    static SeatSet Defaults();
    // The names offered for seats 2 to 4; items 1, 5 and 7 are their defaults.
    static QStringList NameList();

    // Start of the program: built-in names, the stored seats, and the owner
    // name of the machine for a seat 1 still called "Ich".
    void Create(TZZRegistry &store);
    void Create(TZZRegistry &store, const QString &ownerName);
    // Takes the names and kinds the dialog shows into the own set (nothing in
    // match mode): an empty name at seats 2 to 4 becomes that seat's default,
    // seat 1 is the local player, seats 2 to 4 are "Einfach" when edited so
    // and "Taktisch" otherwise.
    void ReadControls(const SeatSet &edited);
    // OK of the dialog: ReadControls and SaveParticipants. Refused (false) in
    // match mode, where the dialog only shows the match set.
    bool Confirm(TZZRegistry &store, const SeatSet &edited);
    // The own set and the picture file names from and to the sections
    // "Teilnehmer\1" ... "Teilnehmer\4" of the user root.
    void LoadParticipants(TZZRegistry &store);
    void SaveParticipants(TZZRegistry &store) const;

    // Picture file of a seat, shared by both sets: a full path, a name
    // relative to the current folder, or empty for the built-in picture.
    QString PictureFile(int seat) const { return Valid(seat) ? pictures_[seat - 1] : QString(); }
    // Remembers the file a picture was loaded from.
    void SetPictureFile(int seat, const QString &file);

    // The name of a seat in the current set; empty outside 1 ... 4.
    const QString &GetName(int seat) const { return Valid(seat) ? Current()[seat - 1].name : kNoName; }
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
    ParticipantKind KindOf(int seat) const { return Valid(seat) ? Current()[seat - 1].kind : -1; }

    SeatSet &OwnSet() { return own_; }
    const SeatSet &OwnSet() const { return own_; }
    const SeatSet &MatchSet() const { return match_; }

private:
    static inline const QString kNoName;
    static bool Valid(int seat) { return seat >= 1 && seat <= 4; }
    // The set in force, read at every turn: kept as a pointer to the own or
    // the match set, one load rather than a choice.
    SeatSet &Current() { return *current_; }
    const SeatSet &Current() const { return *current_; }

    bool matchMode_ = false;
    SeatSet own_;
    SeatSet match_;
    SeatSet *current_ = &own_;
    std::array<QString, 4> pictures_;
};
