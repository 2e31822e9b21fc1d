// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ZZRandom.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <cstdint>

class QLabel;
class QShortcut;
class QWidget;
class TZZEngine;

// "Tipp": what the "Taktisch" computer would do in the person's place, and
// the cards the person may lay now. Both only read the engine; the hint's
// tie-break draws from a generator of its own, never from the match's.
class TableHint : public QObject
{
    Q_OBJECT
public:
    struct Advice {
        enum Kind { NotOnTurn, Card, Draw, Pass };
        Kind kind = NotOnTurn;
        int suit = 0, value = 0;
        bool runde = false; // announce the Runde with the card
    };

    TableHint(TZZEngine &engine, QWidget *surface, QObject *parent);

    // The advice for the person now.
    Advice Advise();
    // The advice in words: "Tipp: Herz König", "Tipp: ziehen", "Tipp: aussetzen".
    QString Text(const Advice &advice) const;
    // Shows the advice as a bubble over the table (and gives it back).
    Advice Show();
    void Hide();
    // The table's rectangle on the surface: the bubble keeps its place on it.
    void Place(const QRect &table);
    bool Shown() const;
    QLabel *Bubble() const { return bubble_; }

    // The cards of the person's hand that may be laid now (bit CardIndex);
    // none while the person is not on turn or a move is under way.
    uint32_t PlayableCards() const;

    ZZRandom &Random() { return random_; }

signals:
    // The advice names a card of the hand: the keyboard focus goes there.
    void cardAdvised(int index);

private:
    TZZEngine &engine_;
    ZZRandom random_;
    QLabel *bubble_ = nullptr;
    QShortcut *escape_ = nullptr;
    QTimer timer_;
    QRect table_{0, 0, 632, 418};
};
