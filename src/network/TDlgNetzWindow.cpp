// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TDlgNetzWindow.h"

#include "network/TDlgNetz.h"
#include "platform/HelpRequest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextLayout>
#include <QVBoxLayout>

namespace
{

// The labels are this wide; the dialog grows downwards with their lines.
constexpr int kLabelWidth = 300;

// The labels' texts keep the record's "\r\n"; on screen a line break is "\n".
// Each line is broken to the label's width at spaces where it can and inside
// a word wider than the label (a name may be 40 letters without a space), so
// no name runs out of the dialog.
QString ScreenText(QString text, const QFont &font, int width)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int made = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++made) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (made == 0)
            lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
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
    werDa_->setMinimumHeight(90);
    werDa_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *label : {wasPassiert_, werDa_}) {
        label->setTextFormat(Qt::PlainText); // names come from other machines
        label->setFixedWidth(kLabelWidth);
    }
    layout->addWidget(wasPassiert_);
    layout->addWidget(werDa_, 1);

    auto *buttons = new QHBoxLayout;
    pause_ = new QSpinBox(this);
    pause_->setObjectName(QStringLiteral("SpinPause"));
    pause_->setRange(0, 30);
    pause_->setVisible(inet);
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
    // Always as large as the labels' lines need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok_->setAutoDefault(false);
    abbruch_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { netz_.PressOK(); });
    connect(abbruch_, &QPushButton::clicked, this, [this] { netz_.PressAbbruch(); });

    netz_.OnLabelsChanged = [this] { ShowLabels(); };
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
    wasPassiert_->setText(ScreenText(netz_.WasPassiert(), wasPassiert_->font(), kLabelWidth));
    werDa_->setText(ScreenText(netz_.WerDa(), werDa_->font(), kLabelWidth));
    ok_->setEnabled(netz_.OkEnabled());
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
