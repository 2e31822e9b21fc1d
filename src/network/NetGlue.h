// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TDlgNetz;
class TZZEngine;

// What the main window does with the network's events: every received record
// becomes the engine step a local move would cause, a lost peer is taken over
// by the computer (dealer) or ends the match (client), chat lines reach the
// chat window. Headless, so the tools and the tests use the same glue.
class NetGlue
{
public:
    NetGlue(TZZEngine &engine, TDlgNetz &netz);
    NetGlue(const NetGlue &) = delete;
    NetGlue &operator=(const NetGlue &) = delete;
    ~NetGlue();

    // The chat window shows a line under that name (it drops it while hidden).
    std::function<void(const QString &name, const QString &text)> AddChatLine;
    // Closes the interim result with its cancel result when it is shown.
    std::function<void()> CloseInterimResult;

    // The events of TDlgNetz.
    void Lost(int seat);
    void Info(int seat, const QString &keyword, const QString &text, bool fromNetwork = true);
    void Name(int seat, const QString &name);
    void NewMatch(int players);
    void Deal(int seat);
    void Turn(int seat, int ruleState);
    void Card(int seat, int suit, int value, int ruleState);
    void Draw(int seat, int ruleState, bool played, bool runde);

    // A line the local player typed: to the others, then into the own log.
    void SendChatLine(const QString &text);

    // After the dealer's waiting dialog: the seats of the clients become
    // network seats with their names, everybody hears the names and the
    // options, and the match starts (seeded with seed when given; the demo
    // puts a computer player at seat 1). False, with the session closed, when
    // "ohne Computerspieler" left fewer than two seats.
    bool StartDealerMatch(int players, bool demo = false, std::optional<uint32_t> seed = std::nullopt);
    // After the client's waiting dialog: every other seat is at another machine;
    // the match starts with the dealer's NeuePartie.
    void PrepareClientMatch();

private:
    void Ignored(const QString &what);
    bool InMatch() const;

    TZZEngine &engine_;
    TDlgNetz &netz_;
};
