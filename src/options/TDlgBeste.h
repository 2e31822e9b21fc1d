// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TZZRegistry;

// The best list: the ten best match results of every user of the machine,
// kept in the section "Beste" of the machine root as the values "1" ... "10"
// ("name,points,games"), the results of the match just ended waiting to be
// offered, and the grid the window shows while it is open.
class TDlgBeste
{
public:
    static constexpr int kPlaces = 10;
    // Row 0 holds the headers; row 11, below the visible places, takes the
    // entry pushed out of place 10 and is never stored.
    static constexpr int kRows = 12;
    static constexpr int kSpareRow = 11;
    enum Column { PlaceColumn, NameColumn, PointsColumn, GamesColumn, kColumns };
    using Grid = std::array<std::array<QString, kColumns>, kRows>;

    struct Entry {
        QString name;
        int points = 0;
        int games = 0;
    };

    TDlgBeste();

    // Queues a result for the next ShowList.
    void AddResult(const QString &name, int points, int games);
    const QStringList &Pending() const { return pending_; }

    // Fills the grid, lets show present it (true: closed with OK), stores the
    // list after OK, then empties grid and queue. Returns show's answer.
    bool ShowList(TZZRegistry &store, const std::function<bool(const Grid &)> &show);
    // The stored entries, then the queued ones marked as new, then the place
    // numbers ("3.>" for a new entry in place 3).
    void Fill(TZZRegistry &store);
    // Places 1 ... 10 into the store; a place without an entry has no value.
    void Store(TZZRegistry &store) const;
    // Empties the queue and every result row.
    void Clear();
    // "Löschen": removes the stored list. The window then closes without OK,
    // so nothing is stored and the queue is dropped.
    void Loeschen(TZZRegistry &store);

    // Places the entry text below every entry with at least its points; false
    // when it does not parse, has points or games <= 0, or does not make the
    // first ten places.
    bool Insert(const QString &text, bool isNew);
    // "name,points,games" with points and games in decimal; the name may hold
    // commas of its own.
    static std::optional<Entry> ParseEntry(const QString &text);
    static QString EntryText(const QString &name, int points, int games);

    const Grid &Cells() const { return cells_; }

private:
    Grid cells_;
    QStringList pending_;
};
