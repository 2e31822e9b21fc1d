/*
 * Builds the waiting dialog and ties it to the session object in both directions. Clicks and
 * spinner changes go straight into the session, while label changes and the end of the wait come
 * back through callbacks that the constructor installs. The session opens the dialog itself
 * through RunWaitDialog, whose exec() blocks in a nested event loop until done() closes the
 * window.
 */
#include "network/TDlgNetzWindow.h"

#include "network/TDlgNetz.h"
#include "platform/HelpRequest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// The labels' texts keep the record's "\r\n"; on screen a line break is "\n".
QString ScreenText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TDlgNetzWindow::TDlgNetzWindow(TDlgNetz &netz, bool inet, QWidget *parent) : QDialog(parent), netz_(netz)
{
    setObjectName(QStringLiteral("DlgNetz"));
    setWindowTitle(QStringLiteral("Start des Netzwerkspiels"));
    auto *layout = new QVBoxLayout(this);
    wasPassiert_ = new QLabel(this);
    wasPassiert_->setObjectName(QStringLiteral("LabelWasPassiert"));
    werDa_ = new QLabel(this);
    werDa_->setObjectName(QStringLiteral("LabelWerDa"));
    werDa_->setMinimumSize(280, 90);
    werDa_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    werDa_->setWordWrap(true);
    for (QLabel *label : {wasPassiert_, werDa_})
        label->setTextFormat(Qt::PlainText); // names come from other machines
    layout->addWidget(wasPassiert_);
    layout->addWidget(werDa_, 1);

    auto *buttons = new QHBoxLayout;
    pause_ = new QSpinBox(this);
    pause_->setObjectName(QStringLiteral("SpinPause"));
    pause_->setRange(0, 30);
    pause_->setVisible(inet);
    // Set before the connect below, so filling in the start value does not write back to the
    // session. The division drops the remainder and the range caps the result: 250 ms shows as 2,
    // 5000 ms as 30.
    pause_->setValue(netz.SendPauseMs / 100);
    connect(pause_, &QSpinBox::valueChanged, this, [this](int v) { netz_.SetPauseSpinner(v); });
    buttons->addWidget(pause_);
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BtnOK"));
    abbruch_ = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch_->setObjectName(QStringLiteral("BtnAbbruch"));
    auto *hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("BtnHilfe"));
    HelpRequest::Attach(this, HelpContext::Netz);
    HelpRequest::AttachButton(hilfe, HelpContext::Netz);
    for (QPushButton *b : {ok_, abbruch_, hilfe})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    ok_->setAutoDefault(false);
    abbruch_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { netz_.PressOK(); });
    connect(abbruch_, &QPushButton::clicked, this, [this] { netz_.PressAbbruch(); });

    netz_.OnLabelsChanged = [this] { ShowLabels(); };
    // A wait can also end while this dialog is not shown; then there is nothing to close.
    netz_.OnWaitEnded = [this](bool ok) {
        if (isVisible())
            done(ok ? Accepted : Rejected);
    };
    netz_.RunWaitDialog = [this] {
        ShowLabels();
        exec();
    };
}

bool TDlgNetzWindow::HasInetSwitch(const QStringList &arguments)
{
    // The match is exact and case-sensitive: "/inet" does not count.
    return arguments.contains(QStringLiteral("/INET"));
}

void TDlgNetzWindow::ShowLabels()
{
    wasPassiert_->setText(ScreenText(netz_.WasPassiert()));
    werDa_->setText(ScreenText(netz_.WerDa()));
    ok_->setEnabled(netz_.OkEnabled());
    // Paints the names at once instead of at the next pass of the event loop.
    werDa_->repaint();
}

void TDlgNetzWindow::reject()
{
    // The close box and Esc: "Abbruch", so no session is left half open.
    netz_.PressAbbruch();
    // If PressAbbruch already ended the wait, done() has hidden the window and this is skipped;
    // otherwise the dialog still closes here.
    if (isVisible())
        QDialog::reject();
}
