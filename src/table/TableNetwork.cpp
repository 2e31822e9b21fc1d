// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableNetwork.h"

#include "engine/TZZEngine.h"
#include "network/TDlgChat.h"
#include "network/TDlgNetzWindow.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgZwischenstandWindow.h"

#include <QAction>
#include <QMessageBox>
#include <QWidget>

// glue_ keeps to netz_, so netz_ must stay declared before it in the class: members are built in
// that order. The two windows are children of the main window, which deletes them.
TableNetwork::TableNetwork(QWidget &mainWindow, TZZEngine &engine, TDlgAllgemein &allgemein,
                           const QStringList &arguments)
    : main_(mainWindow), engine_(engine), allgemein_(allgemein), netz_(engine.Random()), glue_(engine, netz_)
{
    window_ = new TDlgNetzWindow(netz_, TDlgNetzWindow::HasInetSwitch(arguments), &mainWindow);
    chat_ = new TDlgChat(&mainWindow);
    chat_->OnSend = [this](const QString &text) { SendChatLine(text); };
    // Only this instance's own chat window asks this main window to close it.
    connect(chat_, &TDlgChat::closeRequested, this, [this] {
        // MenuChatClick toggles; without this test a close request for a closed chat could open
        // it.
        if (ChatOpen())
            MenuChatClick();
    });
    glue_.AddChatLine = [this](const QString &name, const QString &text) { chat_->AddChatLine(name, text); };
    glue_.CloseInterimResult = [this] {
        // Both the getter and the window it returns may be absent, and then there is nothing to
        // close.
        TDlgZwischenstandWindow *interim = interim_ ? interim_() : nullptr;
        if (interim && interim->isVisible())
            interim->PressCancel();
    };
    netz_.OnSocketError = [this](const QString &message) {
        // The box belongs to the waiting dialog while that is visible, so that it appears in front
        // of it and not behind.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zib Zib"), message, QMessageBox::Ok,
                        window_->isVisible() ? static_cast<QWidget *>(window_) : &main_);
        // The message is shown literally, even if it contains something that looks like markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

namespace
{

// The handler runs through the runner, with the record's values.
template <typename... Args>
void Through(const TableNetwork::StepRunner *runner, std::function<void(Args...)> &handler)
{
    // The old handler is copied into the wrapper before it is replaced. The runner is held by
    // pointer and looked up at each call, so a runner set later takes effect without wrapping
    // again. The step refers to the arguments of this call, so a runner has to run it before
    // returning and must not keep it.
    handler = [runner, inner = handler](Args... args) {
        if (*runner)
            (*runner)([&] { inner(args...); });
        else
            inner(args...);
    };
}

} // namespace

void TableNetwork::SetStepRunner(StepRunner runner)
{
    // A runner already in place means the handlers are wrapped; wrapping them again would nest one
    // step inside another.
    const bool wrapped = bool(runStep_);
    runStep_ = std::move(runner);
    if (wrapped)
        return;
    // The handlers must be set by now: one assigned later would replace its wrapper and bypass the
    // runner.
    Through(&runStep_, netz_.OnLost);
    Through(&runStep_, netz_.OnInfo);
    Through(&runStep_, netz_.OnName);
    Through(&runStep_, netz_.OnNewMatch);
    Through(&runStep_, netz_.OnDeal);
    Through(&runStep_, netz_.OnTurn);
    Through(&runStep_, netz_.OnCard);
    Through(&runStep_, netz_.OnDraw);
}

TableNetwork::~TableNetwork()
{
    // Cleared first, so that an error while the session closes opens no message box from an object
    // being destroyed.
    netz_.OnSocketError = nullptr;
    netz_.CloseSession();
}

// The engine is already in Client mode while the session starts, and a failed start takes it back
// to NoMatch. Only a started session goes on to prepare the match.
void TableNetwork::StartJoin(const QString &server)
{
    engine_.GameMode = TZZEngine::Client;
    if (!netz_.StartSession(engine_.Teilnehmer().GetName(1), server, false, 1, allgemein_.NetPort)) {
        engine_.GameMode = TZZEngine::NoMatch;
        return;
    }
    glue_.PrepareClientMatch();
}

void TableNetwork::StartDealer(int players, bool withoutComputers)
{
    // Mode and number of players are set before the session starts; on failure only the mode is
    // taken back.
    engine_.GameMode = TZZEngine::Dealer;
    engine_.Players = players;
    if (!netz_.StartSession(engine_.Teilnehmer().GetName(1), QString(), withoutComputers, players,
                            allgemein_.NetPort)) {
        engine_.GameMode = TZZEngine::NoMatch;
        return;
    }
    if (!glue_.StartDealerMatch(players)) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Zib Zib"),
                        QStringLiteral("Es ist kein Mitspieler gekommen: Ohne Computerspieler braucht ein "
                                       "Netzwerkspiel mindestens zwei Teilnehmer. Die Verbindung ist beendet."),
                        QMessageBox::Ok, &main_);
        box.exec();
    }
}

bool TableNetwork::ChatOpen() const
{
    return chatOpen_;
}

void TableNetwork::SendChatLine(const QString &text)
{
    glue_.SendChatLine(text);
}

// One entry for both directions: an open chat is closed, a closed one opens only in a network mode
// with a phase other than 0. In all other cases nothing happens except that the tick is put right.
void TableNetwork::MenuChatClick()
{
    if (chatOpen_) {
        // The farewell goes out while the chat still counts as open.
        SendChatLine(QStringLiteral("IST NICHT MEHR DABEI"));
        chatOpen_ = false;
        chat_->hide();
    } else if (engine_.GameMode != TZZEngine::Alone && engine_.GameMode != TZZEngine::NoMatch && engine_.Phase != 0) {
        chatOpen_ = true;
        chat_->show();
        // Showing the chat may take the activation, so the main window asks for it back.
        main_.activateWindow();
        SendChatLine(QStringLiteral("IST DABEI"));
    }
    // The tick follows the chat (a checkable entry has already turned its own tick).
    if (chatAction_)
        chatAction_->setChecked(chatOpen_);
}
