/*
 * Sets up a table that only displays text: no headers, editing, focus, selection or scroll bars,
 * with row 0 styled as the heading. The constructor gives each cell an item, and the other methods
 * then only change the texts of those items.
 */
#include "options/ResultGrid.h"

#include <QHeaderView>

namespace
{

constexpr int kRowHeight = 16;

} // namespace

ResultGrid::ResultGrid(int columns, int rows, const QList<int> &columnWidths, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    setObjectName(QStringLiteral("FTabelle"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The current cell is parked on the last row, which would otherwise be
    // scrolled into view when the window opens and push the headers out.
    setAutoScroll(false);
    // The style's minimum height could be larger than 16, so it is lowered along with the default.
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Frame on both sides plus the columns: a frame of 1 and widths 30 and 100 give 132.
    // columnWidths should name each column, as only listed widths are counted.
    int width = 2 * frameWidth();
    for (int c = 0; c < columns && c < columnWidths.size(); ++c) {
        setColumnWidth(c, columnWidths[c]);
        width += columnWidths[c];
    }
    setFixedWidth(width);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            setItem(r, c, item);
        }
    for (int c = 0; c < columns; ++c) {
        QFont bold = font();
        bold.setBold(true);
        // Needs at least one row, because item() returns null outside the grid.
        item(0, c)->setFont(bold);
        item(0, c)->setBackground(palette().button());
    }
}

QString ResultGrid::Cell(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ResultGrid::SetCell(int row, int column, const QString &text)
{
    // Cells outside the grid are ignored.
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
}

void ResultGrid::ClearRows(int first, int last)
{
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columnCount(); ++c)
            SetCell(r, c, QString());
}

void ResultGrid::ParkSelection()
{
    // NoUpdate moves the current cell without selecting it.
    setCurrentCell(rowCount() - 1, 0, QItemSelectionModel::NoUpdate);
}
