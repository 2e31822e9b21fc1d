// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableMoveList.h"

#include "table/TZZLabel.h"
#include "table/TableTimings.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QListWidget>

// The list and the strip are children of the surface, the menu entry belongs to this object. Both
// widgets start hidden; Place decides which of them has room and Show makes it visible.
TableMoveList::TableMoveList(QWidget *surface, const std::array<TZZLabel *, 4> &labels, QObject *parent)
    : QObject(parent), labels_(labels)
{
    list_ = new QListWidget(surface);
    list_->setObjectName(QStringLiteral("Spielverlauf"));
    list_->setAccessibleName(QStringLiteral("Spielverlauf"));
    // The table's keys stay with the table.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setWordWrap(true);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: rgba(0, 0, 0, 90); color: white; border: none; }"));
    list_->hide();

    latest_ = new QLabel(surface);
    latest_->setObjectName(QStringLiteral("LetzterZug"));
    latest_->setTextFormat(Qt::PlainText);
    latest_->setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 110); color: white; padding: 0 4px; }"));
    latest_->hide();

    toggle_ = new QAction(QStringLiteral("Spiel&verlauf"), this);
    toggle_->setObjectName(QStringLiteral("MenuVerlauf"));
    toggle_->setCheckable(true);
    toggle_->setChecked(true);
    toggle_->setShortcut(Qt::Key_V);
    // Connected after the initial tick is set, so building the entry does not call Show.
    connect(toggle_, &QAction::toggled, this, [this] { Show(); });

    // Index k stands for seat k + 1, in marks_ as in labels_.
    for (int k = 0; k < 4; ++k) {
        marks_[k].setSingleShot(true);
        connect(&marks_[k], &QTimer::timeout, this, [this, k] { labels_[k]->SetMarked(false); });
    }
}

void TableMoveList::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    toggle_->setVisible(enabled);
    if (!enabled)
        for (int k = 0; k < 4; ++k) {
            // The timers would no longer be needed to take the marks away, as that happens at once
            // here. Lines already in the list are kept.
            marks_[k].stop();
            labels_[k]->SetMarked(false);
        }
    Show();
}

// Lines are recorded even while the menu entry hides the list, so they are there when it is shown
// again; only SetEnabled(false) stops the recording.
void TableMoveList::Add(int seat, const QString &line)
{
    if (!enabled_ || line.isEmpty())
        return;
    list_->addItem(line);
    while (list_->count() > kMaxLines)
        delete list_->takeItem(0);
    list_->scrollToBottom();
    // The strip's name is the line: its change is what a screen reader says.
    latest_->setText(line);
    latest_->setAccessibleName(line);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(list_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // Any other seat number still adds its line but leaves the marks as they are.
    if (seat >= 1 && seat <= 4) {
        for (int k = 0; k < 4; ++k)
            if (k != seat - 1 && marks_[k].isActive()) {
                // At most one seat stays marked: the mark of an earlier mover ends as soon as
                // another seat moves.
                marks_[k].stop();
                labels_[k]->SetMarked(false);
            }
        labels_[seat - 1]->SetMarked(true);
        // Starting a running timer restarts it, so a seat that moves twice in a row stays marked
        // for the full time after its second move.
        marks_[seat - 1].start(TableTimings::kSeatMarkMs);
    }
}

void TableMoveList::Clear()
{
    list_->clear();
    latest_->clear();
}

QStringList TableMoveList::Lines() const
{
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->text();
    return lines;
}

// Tries the room beside the table first, then the room below, and takes the strip when neither is
// enough. It must run again whenever either rectangle changes.
void TableMoveList::Place(const QRect &area, const QRect &table)
{
    // QRect::right() is the last column inside, so the difference is the free width: an area 900
    // wide and a table 632 wide, both from 0, leave 268, and the list starts at x = 656.
    const int right = area.right() - table.right();
    const int below = area.bottom() - table.bottom();
    strip_ = false;
    if (right >= kBesideWidth)
        list_->setGeometry(table.right() + 1 + (right - kBesideWidth) / 2, table.top(), kBesideWidth, table.height());
    else if (below >= kBelowHeight)
        list_->setGeometry(table.left(), table.bottom() + 1, table.width(), below);
    else
        strip_ = true;
    // Left of the top seat's name, above the top hand: no card lies there.
    latest_->setGeometry(table.left() + 2, table.top() + 1, 236 * table.width() / 632, 17 * table.height() / 418);
    Show();
}

// The one place that sets visibility: list and strip are never both shown, and both vanish when
// the aid is off or the entry is unticked.
void TableMoveList::Show()
{
    const bool shown = enabled_ && toggle_->isChecked();
    list_->setVisible(shown && !strip_);
    latest_->setVisible(shown && strip_);
    if (shown) {
        list_->raise();
        latest_->raise();
    }
}
