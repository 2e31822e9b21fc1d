// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class TFormMain;

// What the table's own elements are to a screen reader: a role and a name
// made from the game as it stands ("Herz König, spielbar", "Ablagestapel:
// Pik Acht", "Ernst D. Lebens, 13 Karten, am Zug"), a press action where a
// click does something, and a name-change event whenever a name changes.
// The names are made when asked, so nothing is paid while no reader listens.
class TableAccessibility : public QObject
{
    Q_OBJECT
public:
    // playable: the cards of the person's hand that may be laid now.
    TableAccessibility(TFormMain &form, std::function<uint32_t()> playable);

    struct Description {
        QAccessible::Role role = QAccessible::Client;
        QString name;
        bool shown = true;     // false: covered by other cards (below a pile's top)
        bool pressable = false; // a click on it does something
    };
    // For the card controls, seat labels, places, markers and the surface.
    Description Describe(const QWidget *widget) const;
    // Tells readers of the names that changed since the last call.
    void Changed();

private:
    TFormMain &form_;
    std::function<uint32_t()> playable_;
    QHash<const QWidget *, QString> told_;
};
