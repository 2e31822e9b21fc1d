// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgBeste.h"

#include "options/TZZRegistry.h"

#include <limits>

namespace
{

// Ranks game results by points in a grid of texts and keeps the best of them in the registry.
// AddResult only queues a result; ShowList runs the whole cycle of filling the grid, showing it,
// storing it if the callback agrees and clearing it. Stored and queued entries share the form
// "name,points,games", so both pass through ParseEntry and Insert.
const char kSection[] = "Beste";

// Digits only, without sign or blanks; nullopt when empty or too large.
std::optional<int> Decimal(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // The limit is checked after each digit, so the 64-bit value cannot overflow however long
        // the text is.
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

// Points of a grid cell; an empty cell counts 0.
int CellPoints(const QString &cell)
{
    // The leading zero turns an empty cell into "0" and leaves other numbers unchanged: "120" is
    // read as "0120", still 120.
    return Decimal(QLatin1Char('0') + cell).value_or(0);
}

} // namespace

TDlgBeste::TDlgBeste()
{
    cells_[0] = {QString(), QStringLiteral("Teilnehmer"), QStringLiteral("Punkte"), QStringLiteral("Spiele")};
}

QString TDlgBeste::EntryText(const QString &name, int points, int games)
{
    return name + QLatin1Char(',') + QString::number(points) + QLatin1Char(',') + QString::number(games);
}

void TDlgBeste::AddResult(const QString &name, int points, int games)
{
    pending_ << EntryText(name, points, games);
}

std::optional<TDlgBeste::Entry> TDlgBeste::ParseEntry(const QString &text)
{
    // Points and games follow the last two commas, so that a name with a
    // comma keeps its place in the list.
    const qsizetype second = text.lastIndexOf(QLatin1Char(','));
    // With the only comma at position 0, second - 1 would be -1, which lastIndexOf takes as the
    // end of the text. "Anna, B,120,8" gives the name "Anna, B", 120 points and 8 games.
    const qsizetype first = second > 0 ? text.lastIndexOf(QLatin1Char(','), second - 1) : -1;
    if (first < 0)
        return std::nullopt;
    const std::optional<int> points = Decimal(QLatin1Char('0') + text.mid(first + 1, second - first - 1));
    const std::optional<int> games = Decimal(text.mid(second + 1));
    if (!points || !games)
        return std::nullopt;
    return Entry{text.left(first), *points, *games};
}

bool TDlgBeste::Insert(const QString &text, bool isNew)
{
    const std::optional<Entry> entry = ParseEntry(text);
    if (!entry || entry->points <= 0 || entry->games <= 0)
        return false;
    // Equal points keep the earlier entry ahead: with 50, 40 and 30 listed, a new 40 goes to row
    // 3.
    int row = 1;
    while (row <= kPlaces && CellPoints(cells_[row][PointsColumn]) >= entry->points)
        ++row;
    if (row > kPlaces)
        return false;
    // Moves from the bottom up, so that each row is copied before it is overwritten.
    for (int r = kSpareRow; r > row; --r)
        cells_[r] = cells_[r - 1];
    cells_[row] = {isNew ? QStringLiteral(">") : QString(), entry->name, QString::number(entry->points),
                   QString::number(entry->games)};
    return true;
}

void TDlgBeste::Fill(TZZRegistry &store)
{
    if (store.OpenSection(true, QLatin1String(kSection), false)) {
        QStringList stored;
        for (int place = 1; place <= kPlaces; ++place)
            stored << store.ReadStringDef(QString::number(place), QString());
        store.CloseSection();
        for (const QString &text : stored)
            if (!text.isEmpty())
                Insert(text, false);
    }
    // Queued results follow the stored ones and therefore rank behind them on equal points.
    for (const QString &text : pending_)
        Insert(text, true);
    // Numbered last, because insertions still move rows together with their place cell. A new
    // entry in third place reads "3.>".
    for (int r = 1; r < kRows; ++r)
        cells_[r][PlaceColumn] = QString::number(r) + QLatin1Char('.') + cells_[r][PlaceColumn];
}

void TDlgBeste::Store(TZZRegistry &store) const
{
    if (!store.OpenSection(true, QLatin1String(kSection), true))
        return;
    for (int place = 1; place <= kPlaces; ++place) {
        // The place cell is not stored, so the ">" mark is gone at the next Fill.
        const auto &row = cells_[place];
        const QString name = QString::number(place);
        // A value left from an entry that no longer parsed would come back as
        // a second copy of the entry now in its place.
        if (row[PointsColumn].isEmpty())
            store.DeleteValueSafe(name);
        else
            store.WriteStringSafe(name, row[NameColumn] + QLatin1Char(',') + row[PointsColumn] + QLatin1Char(',') +
                                            row[GamesColumn]);
    }
    store.CloseSection();
}

void TDlgBeste::Clear()
{
    pending_.clear();
    // Starts at 1 to keep the column titles in row 0.
    for (int r = 1; r < kRows; ++r)
        cells_[r] = {};
}

void TDlgBeste::Loeschen(TZZRegistry &store)
{
    store.DeleteSection(true, QLatin1String(kSection));
}

bool TDlgBeste::ShowList(TZZRegistry &store, const std::function<bool(const Grid &)> &show)
{
    Fill(store);
    const bool ok = show(cells_);
    if (ok)
        Store(store);
    // Runs after a refusal too, which discards the queued results unsaved. Without it the next
    // Fill would insert the stored entries a second time.
    Clear();
    return ok;
}
