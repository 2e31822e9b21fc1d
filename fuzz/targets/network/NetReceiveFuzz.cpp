// SPDX-License-Identifier: GPL-3.0-or-later
// Random byte streams into the receive loop of a client and of a dealer, with
// the engine and the glue behind it, in every connection state. The first
// byte chooses the machine and the state to start from; each following chunk
// is "slot byte, length byte, that many bytes" for the stream of that slot.
#include "network/HeadlessNetPlayer.h"
#include "network/NetRecord.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>

namespace
{

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void Feed(HeadlessNetPlayer &m, int slot, const NetRecord &r)
{
    m.Netz.FeedBytes(slot, r.Data(), NetRecord::kSize);
    QCoreApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    App();
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    // Bits 0-1: client waiting for the herald, client named, client running, dealer.
    // Bits 2-3: seats 2 ... 4 (a dealer); bit 4: a dealer already running; bit 5: ohne Computerspieler.
    const int kind = mode & 3;
    const int seats = 2 + ((mode >> 2) & 3) % 3;
    HeadlessNetPlayer::Config c;
    c.dealer = kind == 3;
    c.players = seats;
    c.autoPlay = false;
    c.withoutComputers = (mode & 0x20) != 0;
    c.seed = 7;
    c.name = QStringLiteral("Fuzz");
    HeadlessNetPlayer m(c);
    m.StartOffline();
    if (kind == 1 || kind == 2)
        Feed(m, 1, NetRecord::MakeHerald());
    if (kind == 2)
        Feed(m, 1, NetRecord::MakeInts(NetRecord::Los, 0, seats));
    if (kind == 3 && (mode & 0x10))
        for (int s = 2; s <= seats; ++s)
            Feed(m, s, NetRecord::MakeString(NetRecord::IchBin, 0, QStringLiteral("P%1").arg(s), 40));
    size_t at = 1;
    int moves = 0;
    while (at + 2 <= size) {
        const int slot = 1 + data[at] % 4;
        const size_t length = std::min<size_t>(data[at + 1] + 1u, size - at - 2);
        m.Netz.FeedBytes(slot, reinterpret_cast<const char *>(data + at + 2), qsizetype(length));
        at += 2 + length;
        QCoreApplication::processEvents();
        // Now and then the computer players make their pending move, so moves
        // from the stream meet every turn of the match.
        if (m.MovePending() && moves < 64) {
            ++moves;
            m.MakePendingMove();
        }
    }
    return 0;
}
