// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TZZDebugLog.h"

namespace
{

// Formats events of the game as text lines of fixed width and keeps them while the log is shown.
// The line makers build on SuitName and ValueName, which look up these padded tables; AddLine
// stores the result and passes it on to OnLine.
const char16_t *const kSuitNames[] = {u"      ", u"Karo  ", u"Herz  ", u"Pik   ", u"Kreuz "};
const char16_t *const kValueNames[] = {u"",        u"Sieben ", u"Acht   ", u"Neun   ", u"Zehn   ",
                                       u"Bube   ", u"Dame   ", u"König  ", u"As     "};

} // namespace

void TZZDebugLog::AddLine(const QString &text)
{
    if (!shown_)
        return;
    // A full log is emptied instead of taking the line, as a full text field would be.
    if (lines_.size() >= kMaxLines) {
        lines_.clear();
        // OnLine is not called for the dropped line either.
        return;
    }
    lines_.append(text);
    if (OnLine)
        OnLine(text);
}

QString TZZDebugLog::SuitName(int suit)
{
    return QString::fromUtf16(kSuitNames[suit >= 0 && suit <= 4 ? suit : 0]);
}

QString TZZDebugLog::ValueName(int value)
{
    return QString::fromUtf16(kValueNames[value >= 0 && value <= 8 ? value : 0]);
}

QString TZZDebugLog::CardLine(const QString &prefix, int suit, int value)
{
    return prefix + SuitName(suit) + ValueName(value);
}

QString TZZDebugLog::ScoreLine(int suit, int value, int score)
{
    // Padded with four blanks, then cut to four characters: 85 becomes "85" and two blanks, 12345
    // becomes "1234".
    const QString digits = (QString::number(score) + QStringLiteral("    ")).left(4);
    return QStringLiteral("Bewertung von ") + SuitName(suit) + ValueName(value) + QLatin1Char(':') + digits;
}

QString TZZDebugLog::ChoiceLine(int suit, int value)
{
    // A suit or value of 0 means that no card was chosen, which is logged as drawing.
    if (suit != 0 && value != 0)
        return CardLine(QStringLiteral("Ausgesucht: "), suit, value);
    return QStringLiteral("Ziehe");
}

QString TZZDebugLog::SuitLine(int suit)
{
    return QStringLiteral("Farbwahl: ") + SuitName(suit);
}
