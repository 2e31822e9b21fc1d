// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TDlgChat.h"

#include "network/NetRecord.h"
#include "platform/HelpRequest.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// A tool window with an input box over a read-only log. Key presses in the input box pass through
// the event filter, which turns Return into a call of Enter, and Enter hands the text to OnSend.
// Nothing typed is copied to the log here: an entry appears only when the owner calls AddChatLine.
// Showing the window empties both boxes, and closing it is left to the listener of closeRequested.
TDlgChat::TDlgChat(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DlgChat"));
    setWindowTitle(QStringLiteral("Chat"));
    HelpRequest::Attach(this, HelpContext::Chat);
    resize(420, 320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    input_ = new QPlainTextEdit(this);
    input_->setObjectName(QStringLiteral("Memo1"));
    input_->setFixedHeight(49);
    input_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    input_->installEventFilter(this);
    // Cutting the text fires textChanged again; that nested call finds 200 characters and stops.
    // setPlainText puts the cursor at the start, hence the move to the end.
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = input_->toPlainText();
        if (text.size() > kMaxInput) {
            input_->setPlainText(text.left(kMaxInput));
            input_->moveCursor(QTextCursor::End);
        }
    });
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("Memo2"));
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The focus stays in the input line.
    log_->setFocusPolicy(Qt::NoFocus);
    QPalette palette = log_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    log_->setPalette(palette);
    layout->addWidget(input_);
    layout->addWidget(log_, 1);
}

void TDlgChat::AddChatLine(const QString &name, const QString &text)
{
    if (!isVisible())
        return;
    // An entry adds three blocks: at 29998 blocks the sum is 30001 and the log is emptied first.
    if (log_->blockCount() + 3 > kMaxLogLines)
        log_->clear();
    // Plain text: names and lines from other machines are never markup, and
    // an entry is always three lines, whatever a name or a line holds.
    log_->appendPlainText(QLatin1Char('[') + PlainLine(name) + QLatin1Char(']'));
    log_->appendPlainText(PlainLine(text));
    log_->appendPlainText(QString());
}

void TDlgChat::Enter()
{
    QString text = input_->toPlainText();
    // Only leading characters below 32 go, so a leading blank stays.
    qsizetype start = 0;
    while (start < text.size() && text[start].unicode() < 32)
        ++start;
    text.remove(0, start);
    // A line of nothing but control characters is not sent.
    if (OnSend && !text.isEmpty())
        OnSend(text);
    input_->clear();
}

bool TDlgChat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Enter();
            // Swallowing the key keeps a line break out of the box that Enter has just cleared.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDlgChat::showEvent(QShowEvent *event)
{
    input_->clear();
    log_->clear();
    QWidget::showEvent(event);
}

void TDlgChat::closeEvent(QCloseEvent *event)
{
    // The window stays open until the owner acts on the signal.
    event->ignore();
    emit closeRequested();
}
