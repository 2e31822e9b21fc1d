// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/TDlgDebugWindow.h"

#include "platform/HelpRequest.h"

#include "engine/TZZDebugLog.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

// Shows the lines of a debug log as they arrive and saves them to a file on request. The
// constructor empties the log and hooks into its line callback, the show and hide events tell the
// log whether it is being watched, and the destructor unhooks again. The log is held by reference
// and must outlive the window. Saving reads the log itself, not the text on display.
TDlgDebugWindow::TDlgDebugWindow(TZZDebugLog &log, QWidget *parent) : QDialog(parent), log_(log)
{
    setObjectName(QStringLiteral("TDlgDebug"));
    setWindowTitle(QStringLiteral("Debug-Infos"));
    HelpRequest::Attach(this, HelpContext::Debug);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(460, 360);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Anzeige"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Same limit as the log's; beyond it the widget drops its oldest lines.
    text_->setMaximumBlockCount(TZZDebugLog::kMaxLines);
    text_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));

    auto *save = new QPushButton(QStringLiteral("Speichern"), this);
    save->setObjectName(QStringLiteral("BtnSave"));
    // Keeps Enter in the dialog from triggering a save.
    save->setAutoDefault(false);
    // A relative name, so the file lands in the process's current directory.
    connect(save, &QPushButton::clicked, this, [this] { SaveTo(QStringLiteral("debug.txt")); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(save, 0, Qt::AlignLeft);

    log_.Clear();
    log_.OnLine = [this](const QString &line) {
        // With at most one line in the log it has started over, so the text of the earlier lines
        // goes first.
        if (log_.Lines().isEmpty() || log_.Lines().size() == 1)
            text_->clear();
        text_->appendPlainText(line);
    };
}

TDlgDebugWindow::~TDlgDebugWindow()
{
    log_.SetShown(false);
    // The callback captures this window and must not outlive it.
    log_.OnLine = nullptr;
}

bool TDlgDebugWindow::SaveTo(const QString &file)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing file as it was.
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok) {
        for (const QString &line : log_.Lines()) {
            out.write(line.toUtf8());
            out.write("\n");
        }
        // Also fails if one of the writes above did, which is why they are not checked singly.
        ok = out.commit();
    }
    if (!ok) {
        // The reason comes from the system and may hold a path: shown as it is.
        QMessageBox box(QMessageBox::Critical, windowTitle(),
                        QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(file, out.errorString()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return ok;
}

void TDlgDebugWindow::showEvent(QShowEvent *event)
{
    log_.SetShown(true);
    QDialog::showEvent(event);
}

void TDlgDebugWindow::hideEvent(QHideEvent *event)
{
    log_.SetShown(false);
    QDialog::hideEvent(event);
}
