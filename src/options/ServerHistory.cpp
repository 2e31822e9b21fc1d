// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ServerHistory.h"

#include "options/TZZRegistry.h"

#include <algorithm>

namespace
{
// Keeps a most-recent-first list of server names together with the text of the input field. Fill
// loads both, Select and SetText change the choice, and Save writes the result back with the
// field's text in front.
const char kSection[] = "Server";
}

bool ServerHistory::IsNumericAddress(const QString &name)
{
    // An empty name passes this test too, so Fill checks for it separately.
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

void ServerHistory::Fill(TZZRegistry &store)
{
    entries_.clear();
    selected_ = -1;
    text_.clear();
    if (!store.OpenSection(true, QLatin1String(kSection), false))
        return;
    for (int k = 0; k < kStoredNames; ++k) {
        const QString name = store.ReadStringDef(QString::number(k), QString());
        if (!name.isEmpty() && !IsNumericAddress(name))
            entries_ << name;
    }
    store.CloseSection();
    Select(0);
}

void ServerHistory::Save(TZZRegistry &store) const
{
    if (!store.OpenSection(true, QLatin1String(kSection), true))
        return;
    store.WriteStringSafe(QStringLiteral("0"), text_);
    int next = 1;
    // With A, B, C listed and B chosen, B is stored as 0, A as 1 and C as 2, and 3 to 9 are
    // deleted.
    for (int k = 0; k < entries_.size(); ++k)
        if (k != selected_)
            store.WriteStringSafe(QString::number(next++), entries_.at(k));
    // Older names behind the last one written would come back as second
    // copies of names now stored in front.
    for (; next < kStoredNames; ++next)
        store.DeleteValueSafe(QString::number(next));
    store.CloseSection();
}

void ServerHistory::Select(int index)
{
    if (index < 0 || index >= entries_.size()) {
        selected_ = -1;
        return;
    }
    selected_ = index;
    text_ = entries_.at(index);
}

void ServerHistory::SetText(const QString &text)
{
    text_ = text;
    selected_ = -1;
}
