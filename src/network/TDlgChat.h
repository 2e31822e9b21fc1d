// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;

// "Chat": an input line above the conversation log. Enter hands the typed
// line to the subscriber; each line in the log is the author's name in
// brackets, the text and an empty line. The close box only asks the main
// window (through closeRequested) to close it the way the menu does.
class TDlgChat : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxInput = 200;
    // More lines than this and the log starts empty again.
    static constexpr int kMaxLogLines = 30000;

    explicit TDlgChat(QWidget *parent = nullptr);

    // The send subscription: nothing is sent while it is not set.
    std::function<void(const QString &)> OnSend;

    // Only while the window is shown; lines arriving while it is hidden are lost.
    void AddChatLine(const QString &name, const QString &text);

    QPlainTextEdit *Memo1() const { return input_; }
    QPlainTextEdit *Memo2() const { return log_; }

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Enter();

    QPlainTextEdit *input_ = nullptr;
    QPlainTextEdit *log_ = nullptr;
};
