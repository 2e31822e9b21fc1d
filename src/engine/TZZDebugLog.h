// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The debug log: one line per event of the turn cycle, the computer players
// and the network, kept only while the log is shown. The fixed-width formats
// live here so that the engine, the log window and the simulator agree.
class TZZDebugLog
{
public:
    // At this many lines the text field is full: the next line empties the log.
    static constexpr int kMaxLines = 200000;

    bool Shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

    void Clear() { lines_.clear(); }
    // Appends the line while the log is shown; drops it otherwise, and also
    // when the log is full, which empties it.
    void AddLine(const QString &text);
    void LogCard(const QString &prefix, int suit, int value) { AddLine(CardLine(prefix, suit, value)); }
    void LogScore(int suit, int value, int score) { AddLine(ScoreLine(suit, value, score)); }
    void LogChoice(int suit, int value) { AddLine(ChoiceLine(suit, value)); }
    void LogSuit(int suit) { AddLine(SuitLine(suit)); }

    const QStringList &Lines() const { return lines_; }
    // Called with every appended line (the log window, the simulator's output).
    std::function<void(const QString &)> OnLine;

    // Suit name padded to 6 characters (index 0: six blanks) and value name
    // padded to 7 (index 0: empty); indices outside the tables count as 0.
    static QString SuitName(int suit);
    static QString ValueName(int value);
    static QString CardLine(const QString &prefix, int suit, int value);
    static QString ScoreLine(int suit, int value, int score);
    static QString ChoiceLine(int suit, int value);
    static QString SuitLine(int suit);

private:
    bool shown_ = false;
    QStringList lines_;
};
