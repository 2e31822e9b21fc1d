// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/RefusalBox.h"

#include <algorithm>

namespace RefusalBox
{

// Words the message for a refused card and finds a place for its box. Named recognises two rule
// texts by their exact wording, so a change of that wording elsewhere would leave them general.
// ValueText supplies value names, and its empty result for an unknown value makes Named return the
// text unchanged.
QString Named(const QString &text, const QString &topSuit, const QString &topValue)
{
    if (topSuit.isEmpty() || topValue.isEmpty())
        return text;
    if (text == QLatin1String("Farbe oder Wert bedienen oder ziehen."))
        return QStringLiteral("%1 oder %2 bedienen oder ziehen.").arg(topSuit, topValue);
    if (text.trimmed() == QLatin1String("Kartenwert bedienen oder ziehen."))
        return QStringLiteral("%1 bedienen oder ziehen.").arg(topValue);
    return text;
}

// 4 gives "Zehn"; 0 and 9 lie outside the table and give an empty string.
QString ValueText(int value)
{
    static const char *const names[] = {"Sieben", "Acht", "Neun", "Zehn", "#B#", "#D#", "#K#", "#A#"};
    return value >= 1 && value <= 8 ? QLatin1String(names[value - 1]) : QString();
}

// The order of the candidates is the order of preference: the first that lies wholly on the screen
// and touches no kept rectangle wins.
QPoint Place(QSize box, const QRect &table, const QList<QRect> &keepFree, const QRect &screen)
{
    constexpr int kMargin = 8;
    const int centreX = table.center().x() - box.width() / 2;
    // Near the upper middle first, then the corners of the table, then around the window.
    const QPoint candidates[] = {
        {centreX, table.top() + kMargin},
        {table.left() + kMargin, table.top() + kMargin},
        {table.right() - kMargin - box.width(), table.top() + kMargin},
        {table.left() + kMargin, table.center().y() - box.height() / 2},
        {table.right() - kMargin - box.width(), table.center().y() - box.height() / 2},
        {centreX, table.top() - box.height() - kMargin},
        {table.right() + kMargin, table.center().y() - box.height() / 2},
        {table.left() - box.width() - kMargin, table.center().y() - box.height() / 2},
        {centreX, table.bottom() + kMargin},
    };
    for (const QPoint &corner : candidates) {
        const QRect r(corner, box);
        if (!screen.contains(r))
            continue;
        if (std::none_of(keepFree.begin(), keepFree.end(), [&r](const QRect &k) { return k.intersects(r); }))
            return corner;
    }
    // Here the box may cover a kept rectangle, but its corner is on the screen.
    return screen.topLeft();
}

} // namespace RefusalBox
