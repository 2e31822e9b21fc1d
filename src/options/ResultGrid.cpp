// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ResultGrid.h"

#include <QHeaderView>

namespace
{

constexpr int kRowHeight = 16;
// Small enough to read, and never smaller.
constexpr int kMinPixelSize = 8;

// The font at hand, or smaller where a row would not hold its letters above
// the grid line: the cell (ascent and descent) and the ink of the tallest
// letters (the dots of an "Ö" reach above the ascent in some fonts, the tail
// of a "g" below the descent) fit the row, so they stay whole with a larger
// desktop font too.
QFont FontForRows(QFont font)
{
    static const QString kTallest = QStringLiteral("ÄÖÜÅÉgjpqy");
    font.setPixelSize(QFontInfo(font).pixelSize());
    for (; font.pixelSize() > kMinPixelSize; font.setPixelSize(font.pixelSize() - 1)) {
        const QFontMetrics m(font);
        const QRect ink = m.tightBoundingRect(kTallest);
        if (m.ascent() + m.descent() <= kRowHeight - 1 && -ink.top() <= m.ascent() && ink.bottom() <= m.descent())
            break;
    }
    return font;
}

} // namespace

ResultGrid::ResultGrid(int columns, int rows, const QList<int> &columnWidths, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    setObjectName(QStringLiteral("FTabelle"));
    setFont(FontForRows(font()));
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
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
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
