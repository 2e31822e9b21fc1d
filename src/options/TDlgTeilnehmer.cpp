// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgTeilnehmer.h"

#include "options/TZZRegistry.h"

#include <QFileInfo>

namespace
{

// Keeps name, kind and picture file of the four seats, with an own set that is edited and stored
// and a match set copied from it when match mode starts. Create builds the own set from fallback
// names, stored values and the owner's name; Confirm takes edited values through the same
// ReadControls and saves them. Network and demo changes go into the match set alone, so they are
// never saved. kDefaultNameItem indexes this list, so reordering it changes the fallback names.
const char *const kNames[] = {
    "Anna Bolika", "Ernst D. Lebens", "Frank Furt",  "Karl Ender", "Klaus Thaler", "Lotte Rie",
    "Marga Rine",  "Mona Telang",     "Peter Silie", "Resi Denz",  "Thea Ter",     "Theo Logie",
};
// The list item that an empty name of seat 2, 3, 4 falls back to.
const int kDefaultNameItem[4] = {-1, 1, 5, 7};

// Also serves as a mark: Create puts the owner's name in its place only while seat 1 still bears
// it.
const char kLocalName[] = "Ich";

// Seats count from 1 here, while the arrays count from 0: seat 2 is "Teilnehmer\2" and own_[1].
QString SeatSection(int seat)
{
    return QStringLiteral("Teilnehmer\\%1").arg(seat);
}

} // namespace

TDlgTeilnehmer::TDlgTeilnehmer() : own_(Defaults()), match_(Defaults()) {}

TDlgTeilnehmer::SeatSet TDlgTeilnehmer::Defaults()
{
    return {{
        {QStringLiteral("Ich"), KindLocal},
        {QStringLiteral("Ernst D. Lebens"), KindTaktisch},
        {QStringLiteral("Lotte Rie"), KindTaktisch},
        {QStringLiteral("Mona Telang"), KindTaktisch},
    }};
}

QStringList TDlgTeilnehmer::NameList()
{
    QStringList names;
    for (const char *n : kNames)
        names << QString::fromUtf8(n);
    return names;
}

void TDlgTeilnehmer::Create(TZZRegistry &store)
{
    Create(store, store.OwnerName());
}

void TDlgTeilnehmer::Create(TZZRegistry &store, const QString &ownerName)
{
    // Must come first, because ReadControls does nothing in match mode.
    matchMode_ = false;
    current_ = &own_;
    own_ = SeatSet{};
    pictures_ = {};
    // The dialog starts with empty name fields and "Taktisch" chosen.
    SeatSet initial{};
    for (int s = 1; s < 4; ++s)
        initial[s].kind = KindTaktisch;
    // The empty names of seats 2 to 4 become list items 1, 5 and 7; seat 1 stays empty and is
    // named on the next line.
    ReadControls(initial);
    own_[0].name = QLatin1String(kLocalName);
    LoadParticipants(store);
    // Here own_ is both source and target, which works because each seat is read before it is
    // written. Any loaded kind of seats 2 to 4 other than KindEinfach becomes KindTaktisch.
    ReadControls(own_);
    if (own_[0].name != QLatin1String(kLocalName) || ownerName.isEmpty())
        return;
    own_[0].name = ownerName;
    // A picture named after the owner, in the current folder only.
    const QString picture = ownerName + QLatin1String(".bmp");
    const QFileInfo file(picture);
    // A slash in the name would lead to another folder. A picture found here replaces the stored
    // one of seat 1.
    if (!ownerName.contains(QLatin1Char('/')) && file.isFile() && file.isReadable())
        pictures_[0] = picture;
}

void TDlgTeilnehmer::ReadControls(const SeatSet &edited)
{
    if (matchMode_)
        return;
    const QStringList names = NameList();
    for (int s = 0; s < 4; ++s) {
        QString name = edited[s].name;
        if (name.isEmpty() && s > 0)
            name = names.at(kDefaultNameItem[s]);
        own_[s].name = name;
        // Seat 1 is KindLocal whatever was passed in.
        own_[s].kind = s == 0 ? KindLocal : edited[s].kind == KindEinfach ? KindEinfach : KindTaktisch;
    }
}

bool TDlgTeilnehmer::Confirm(TZZRegistry &store, const SeatSet &edited)
{
    if (matchMode_)
        return false;
    ReadControls(edited);
    SaveParticipants(store);
    return true;
}

void TDlgTeilnehmer::LoadParticipants(TZZRegistry &store)
{
    for (int s = 1; s <= 4; ++s) {
        // A seat whose section does not open keeps the name, kind and picture it had.
        if (!store.OpenSection(false, SeatSection(s), false))
            continue;
        Seat &seat = own_[s - 1];
        const QString name = store.ReadStringDef(QStringLiteral("Name"), QString());
        if (!name.isEmpty())
            seat.name = name;
        // Seat 1 is always the local player; a computer seat is "Einfach"
        // only when stored so.
        const int limit = s == 1 ? KindLocal : KindTaktisch;
        const int kind = store.ReadIntegerDef(QStringLiteral("Typ"), KindLocal);
        // For seat 1 the limit is KindLocal, so a stored kind above it falls back to KindLocal.
        seat.kind = kind >= 1 && kind <= limit ? kind : limit;
        pictures_[s - 1] = store.ReadStringDef(QStringLiteral("Bild"), QString());
        store.CloseSection();
    }
}

void TDlgTeilnehmer::SaveParticipants(TZZRegistry &store) const
{
    for (int s = 1; s <= 4; ++s) {
        if (!store.OpenSection(false, SeatSection(s), true))
            continue;
        store.WriteStringSafe(QStringLiteral("Name"), own_[s - 1].name);
        store.WriteIntegerSafe(QStringLiteral("Typ"), own_[s - 1].kind);
        store.WriteStringSafe(QStringLiteral("Bild"), pictures_[s - 1]);
        store.CloseSection();
    }
}

void TDlgTeilnehmer::SetPictureFile(int seat, const QString &file)
{
    if (Valid(seat))
        pictures_[seat - 1] = file;
}

void TDlgTeilnehmer::SetName(int seat, const QString &name)
{
    if (Valid(seat))
        Current()[seat - 1].name = name;
}

void TDlgTeilnehmer::SetNetworkSeat(int seat, bool on)
{
    if (!matchMode_ || seat < 2 || seat > 4)
        return;
    // Switching off restores the kind from the own set, so a seat set to KindEinfach returns to
    // that.
    match_[seat - 1].kind = on ? KindNetzwerk : own_[seat - 1].kind;
}

void TDlgTeilnehmer::SetDemo(bool on)
{
    // Starting match mode overwrites match_, so a demo has to be switched on after that.
    match_[0].kind = on ? KindTaktisch : KindLocal;
}

void TDlgTeilnehmer::SetMatchMode(bool on)
{
    // A repeated call during a match must not copy own_ again, as that would wipe the network and
    // demo kinds.
    if (on == matchMode_)
        return;
    if (on)
        match_ = own_;
    matchMode_ = on;
    current_ = on ? &match_ : &own_;
}
