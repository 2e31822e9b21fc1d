#pragma once

#include <QString>

#include <array>

// What the interim-result window shows: a header row, one row per seat with
// its name and match total, and two empty rows.
class TDlgZwischenstand
{
public:
    static constexpr int kRows = 7;
    using Grid = std::array<std::array<QString, 2>, kRows>;

    TDlgZwischenstand() { cells_[0] = {QStringLiteral("Teilnehmer"), QStringLiteral("Punkte")}; }

    // Seats outside 1 ... 4 are ignored.
    void SetRow(int seat, const QString &name, int total)
    {
        if (seat >= 1 && seat <= 4)
            cells_[seat] = {name, QString::number(total)};
    }
    const Grid &Cells() const { return cells_; }

private:
    Grid cells_;
};
