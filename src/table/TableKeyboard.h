// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TZZEngine;
class TZZKarteView;

// The table by keys: a focus that Left and Right move through the person's
// hand, Enter lays the focused card, Space or D draws, P passes, R announces
// the Runde, H asks for a hint. Each key goes through the entry point of the
// mouse action it stands for, so a key pressed while a card travels starts
// no second move. The focus follows the hand as cards come and go; it is
// drawn from the first key on.
class TableKeyboard : public QObject
{
    Q_OBJECT
public:
    TableKeyboard(TZZEngine &engine, const std::array<TZZKarteView *, 32> &cards, QWidget *surface, QObject *parent);

    // The entries of the "Zug" menu, with their keys.
    void AddActions(QMenu *menu, const std::function<void()> &hint);
    QAction *Action(const char *name) const;

    // Index of the focused card (-1 for none).
    int Focused() const { return focused_; }
    // Position of the focused card in the hand (1 ... Count()), 0 for none.
    int FocusedPosition() const;
    void FocusCard(int index);
    void Step(int by);
    // The hand changed: a focused card that left is replaced by its neighbour.
    void HandChanged();

    void LayFocused();
    void Draw();
    void Pass();
    void Runde();

    // Where a key's move enters the game: the table's own gate for clicks, so
    // that a key, like a click, is not taken while the game is at work.
    void SetGate(std::function<void(const std::function<void()> &)> gate) { gate_ = std::move(gate); }

private:
    void ShowFocus();

    TZZEngine &engine_;
    std::array<TZZKarteView *, 32> cards_;
    QWidget *surface_;
    int focused_ = -1;
    int position_ = 0; // where the focused card lay, for its neighbour
    bool shown_ = false;
    std::function<void(const std::function<void()> &)> gate_;
};
