// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;
class TZZDebugLog;

// "Debug-Infos": shows the debug log while it is on screen. The log keeps
// lines only while this window is shown.
class TDlgDebugWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgDebugWindow(TZZDebugLog &log, QWidget *parent = nullptr);
    ~TDlgDebugWindow() override;

    // Writes every line of the log to the file, replacing it; false (after
    // the error message) when it cannot be written.
    bool SaveTo(const QString &file);

    QPlainTextEdit *Anzeige() const { return text_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TZZDebugLog &log_;
    QPlainTextEdit *text_ = nullptr;
};
