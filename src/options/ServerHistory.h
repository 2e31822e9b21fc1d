// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class TZZRegistry;

// The recently used dealer names behind the start dialog's server field: a
// list, the entry chosen from it (or none when the name was typed) and the
// field's text. Stored as the values "0" ... "9" of the section "Server" of
// the machine root, "0" being the name used last.
class ServerHistory
{
public:
    static constexpr int kStoredNames = 10;

    // Empties field and list, then lists every stored name that is not a
    // numeric address and chooses the first.
    void Fill(TZZRegistry &store);
    // "0" gets the field's text, "1", "2", ... the other entries in list
    // order, leaving out the chosen one; the numbers after those up to "9"
    // are removed.
    void Save(TZZRegistry &store) const;

    const QStringList &Entries() const { return entries_; }
    // The chosen entry, -1 for none.
    int Selected() const { return selected_; }
    const QString &Text() const { return text_; }
    // Choosing an entry puts it into the field; an index outside the list
    // chooses none.
    void Select(int index);
    // Typing into the field: no entry is chosen any more.
    void SetText(const QString &text);

    // Only digits and dots, as in 192.168.0.5.
    static bool IsNumericAddress(const QString &name);

private:
    QStringList entries_;
    int selected_ = -1;
    QString text_;
};
