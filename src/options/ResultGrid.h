// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidget>

// The not interactive grid of the result windows: fixed rows and columns,
// header row 0, and the selection parked on the last row so that no result
// row looks selected.
class ResultGrid : public QTableWidget
{
public:
    ResultGrid(int columns, int rows, const QList<int> &columnWidths, QWidget *parent);

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString &text);
    // Empties rows first ... last.
    void ClearRows(int first, int last);
    void ParkSelection();
};
