#include "options/TDlgTeilnehmer.h"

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

QString TDlgTeilnehmer::GetName(int seat) const
{
    return Valid(seat) ? Current()[seat - 1].name : QString();
}

void TDlgTeilnehmer::SetName(int seat, const QString &name)
{
    if (Valid(seat))
        Current()[seat - 1].name = name;
}

ParticipantKind TDlgTeilnehmer::KindOf(int seat) const
{
    return Valid(seat) ? Current()[seat - 1].kind : -1;
}

void TDlgTeilnehmer::SetNetworkSeat(int seat, bool on)
{
    if (!matchMode_ || seat < 2 || seat > 4)
        return;
    match_[seat - 1].kind = on ? KindNetzwerk : own_[seat - 1].kind;
}

void TDlgTeilnehmer::SetDemo(bool on)
{
    match_[0].kind = on ? KindTaktisch : KindLocal;
}

void TDlgTeilnehmer::SetMatchMode(bool on)
{
    if (on == matchMode_)
        return;
    if (on)
        match_ = own_;
    matchMode_ = on;
}
