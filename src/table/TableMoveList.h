// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TableInterface.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <array>

class QAction;
class QLabel;
class QListWidget;
class QWidget;
class TZZLabel;

// What just happened: one plain German line a move. Beside or below the
// table where the window leaves room for it, otherwise a narrow strip at the
// table's top left corner with the latest line; the menu entry shows or hides
// it. The seat that moved has its label marked for a moment. Each new line
// is told to screen readers (the strip's name changes, the list grows).
class TableMoveList : public QObject
{
    Q_OBJECT
public:
    TableMoveList(QWidget *surface, const std::array<TZZLabel *, 4> &labels, QObject *parent);

    // The menu entry "Spielverlauf" (checkable: shown).
    QAction *ToggleAction() const { return toggle_; }
    // Switched off, nothing of it is shown and no label is marked.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    void Add(int seat, const QString &line);
    void Clear();
    QStringList Lines() const;
    // Places the list in the room that the surface's area leaves around the
    // table's rectangle, or the strip over the table.
    void Place(const QRect &area, const QRect &table);
    bool Strip() const { return strip_; }
    QListWidget *List() const { return list_; }
    QLabel *StripLabel() const { return latest_; }

    // Width of the list beside the table, height below it.
    static constexpr int kBesideWidth = 220;
    static constexpr int kBelowHeight = 96;
    static constexpr int kMaxLines = 300;

private:
    void Show();

    QListWidget *list_ = nullptr;
    QLabel *latest_ = nullptr;
    QAction *toggle_ = nullptr;
    std::array<TZZLabel *, 4> labels_;
    std::array<QTimer, 4> marks_;
    bool enabled_ = true;
    bool strip_ = true;
};
