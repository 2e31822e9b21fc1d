// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TZZDebugLog.h"

#include <gtest/gtest.h>

// Checks the text and the storage of the debug log. The static line builders are compared with
// exact strings, blanks included, because names and scores fill fixed columns; the log object
// itself is then driven through its hidden, shown, cleared and full states.
TEST(DebugLog, FixedWidthFormats)
{
    // Suit names fill 6 characters, card values 7 and scores 4, so 12345 is cut to 1234. Suit 0
    // still gives six blanks, while value 0 adds nothing; in ChoiceLine value 0 means drawing,
    // whatever the suit.
    struct Case {
        QString got, want;
    } cases[] = {
        {TZZDebugLog::ScoreLine(2, 6, 405), QStringLiteral("Bewertung von Herz  Dame   :405 ")},
        {TZZDebugLog::ScoreLine(1, 0, 3), QStringLiteral("Bewertung von Karo  :3   ")},
        {TZZDebugLog::ScoreLine(4, 8, 12345), QStringLiteral("Bewertung von Kreuz As     :1234")},
        {TZZDebugLog::ScoreLine(3, 1, -50), QStringLiteral("Bewertung von Pik   Sieben :-50 ")},
        {TZZDebugLog::CardLine(QStringLiteral("er hat: "), 4, 8), QStringLiteral("er hat: Kreuz As     ")},
        {TZZDebugLog::CardLine(QStringLiteral("Es liegt: "), 2, 7), QStringLiteral("Es liegt: Herz  König  ")},
        {TZZDebugLog::CardLine(QStringLiteral("x"), 0, 0), QStringLiteral("x      ")},
        {TZZDebugLog::ChoiceLine(3, 5), QStringLiteral("Ausgesucht: Pik   Bube   ")},
        {TZZDebugLog::ChoiceLine(0, 0), QStringLiteral("Ziehe")},
        {TZZDebugLog::ChoiceLine(3, 0), QStringLiteral("Ziehe")},
        {TZZDebugLog::SuitLine(1), QStringLiteral("Farbwahl: Karo  ")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(DebugLog, KeepsLinesOnlyWhileShown)
{
    TZZDebugLog log;
    QStringList seen;
    log.OnLine = [&](const QString &line) { seen << line; };
    log.AddLine(QStringLiteral("hidden"));
    EXPECT_TRUE(log.Lines().isEmpty());
    log.SetShown(true);
    // An empty line counts as a line and reaches the callback too, unlike the one added while
    // hidden.
    log.AddLine(QString());
    log.LogSuit(4);
    EXPECT_EQ(log.Lines(), QStringList({QString(), QStringLiteral("Farbwahl: Kreuz ")}));
    EXPECT_EQ(seen, log.Lines());
    log.Clear();
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST(DebugLog, AFullLogIsEmptiedInsteadOfTakingTheLine)
{
    TZZDebugLog log;
    log.SetShown(true);
    for (int i = 0; i < TZZDebugLog::kMaxLines; ++i)
        log.AddLine(QStringLiteral("x"));
    ASSERT_EQ(log.Lines().size(), TZZDebugLog::kMaxLines);
    // The line that finds the log full is lost along with the old ones; only the following line is
    // kept.
    log.AddLine(QStringLiteral("dropped"));
    EXPECT_TRUE(log.Lines().isEmpty());
    log.AddLine(QStringLiteral("next"));
    EXPECT_EQ(log.Lines(), QStringList({QStringLiteral("next")}));
}
