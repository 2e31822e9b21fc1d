// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/NetGlue.h"
#include "network/TDlgNetz.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TDlgChat;
class TDlgNetzWindow;
class TDlgZwischenstandWindow;
class TZZEngine;
class TDlgAllgemein;

// The network half of the main window: the session with its waiting dialog,
// the glue from records to the engine, the chat window and the two network
// start modes.
class TableNetwork : public QObject
{
    Q_OBJECT
public:
    TableNetwork(QWidget &mainWindow, TZZEngine &engine, TDlgAllgemein &allgemein, const QStringList &arguments);
    ~TableNetwork() override;

    TDlgNetz &Netz() { return netz_; }
    NetGlue &Glue() { return glue_; }
    TDlgNetzWindow &Window() const { return *window_; }
    TDlgChat &Chat() const { return *chat_; }

    // The interim result that a client's new single game closes.
    void SetInterimWindow(std::function<TDlgZwischenstandWindow *()> shown) { interim_ = std::move(shown); }
    // The "&Chat" entry, ticked while the chat is open.
    void SetChatAction(QAction *action) { chatAction_ = action; }
    // Every record is handed to the game through this (the table counts it as a step of the game).
    using StepRunner = std::function<void(const std::function<void()> &step)>;
    void SetStepRunner(StepRunner runner);

    // "bei Netzwerkspiel mitmachen" and "Kartengeber im Netzwerk sein".
    void StartJoin(const QString &server);
    void StartDealer(int players, bool withoutComputers);

    void MenuChatClick();
    bool ChatOpen() const;
    void SendChatLine(const QString &text);

private:
    QWidget &main_;
    TZZEngine &engine_;
    TDlgAllgemein &allgemein_;
    TDlgNetz netz_;
    NetGlue glue_;
    TDlgNetzWindow *window_ = nullptr;
    TDlgChat *chat_ = nullptr;
    std::function<TDlgZwischenstandWindow *()> interim_; // the interim result when it exists
    QAction *chatAction_ = nullptr;
    bool chatOpen_ = false; // the chat window is open, as the entry's tick shows
    StepRunner runStep_;
};
