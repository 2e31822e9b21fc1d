// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TableInterface.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

class QAction;
class QMenu;
class TFormMain;
class TableAccessibility;
class TableHint;
class TableKeyboard;
class TableMoveList;

// Which of the table's aids are switched on (the "Tisch" options).
struct TableAidOptions {
    bool moveList = true;
    bool numbers = true;
    bool highlight = false;
};

// The aids beside the table of the rules: the move list, the card counts and
// amounts, keyboard play, the hint and playable cards, the names for screen
// readers. The main window hands on what the engine tells it; everything
// else happens here.
class TableAids : public QObject
{
    Q_OBJECT
public:
    explicit TableAids(TFormMain &form);
    ~TableAids() override;

    void SetOptions(const TableAidOptions &options);
    const TableAidOptions &Options() const { return options_; }
    // The "Zug" menu with the table's keys, in the game menu before that entry.
    void AddMenu(QMenu *game, QAction *before);

    // --- what the main window hands on
    void MoveReported(const TableMove &move);
    // The caption of a seat's label for its name.
    QString SeatCaption(int seat, const QString &name);
    // The text of status panel 2 for the engine's text.
    QString RuleText(const QString &text) const;
    // Cards, turn, rule or announcement changed.
    void TableChanged();
    // The surface's area and the table's rectangle in it.
    void Place(const QRect &area, const QRect &table);

    TableMoveList &MoveList() const { return *moveList_; }
    TableKeyboard &Keyboard() const { return *keyboard_; }
    TableHint &Hint() const { return *hint_; }
    TableAccessibility &Accessibility() const { return *access_; }

private:
    void UpdateSeatCaption(int seat);

    TFormMain &form_;
    TableAidOptions options_;
    TableMoveList *moveList_ = nullptr;
    TableKeyboard *keyboard_ = nullptr;
    TableHint *hint_ = nullptr;
    TableAccessibility *access_ = nullptr;
    std::array<QString, 5> names_;
    std::array<int, 5> counts_{-1, -1, -1, -1, -1};
    int phase_ = -1;
    std::array<QRect, 5> labelPlaces_;
};
