// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TDlgInfo.h"

#include "platform/HelpRequest.h"

#include "table/TableTimings.h"
#include "resources/ZZPictures.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// One dialog serves as both the start-up picture and the about box. ShowSplash hides the OK button
// and scroll bar, sets the smaller height and shows the window without blocking; StartSplashTimer
// then limits how long it stays. ShowAbout runs the same window modally at full height. The height
// travels through g_nextHeight, which showEvent uses up and resets, while splash_ marks the
// start-up state until done() restores the normal look.
constexpr int kSplashHeight = 212;
constexpr int kAboutHeight = 252;
int g_nextHeight = kAboutHeight;

// A label whose hint, when it is a web address, opens on a click.
class HintLabel : public QLabel
{
public:
    // The tooltip doubles as storage for the address: the mouse handlers pass it to OpenHint,
    // which ignores anything that is not a web address.
    HintLabel(const QString &text, const QString &hint, QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        setToolTip(hint);
        if (hint.startsWith(QLatin1String("http://")))
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { TDlgInfo::OpenHint(toolTip()); }
    void mouseDoubleClickEvent(QMouseEvent *) override { TDlgInfo::OpenHint(toolTip()); }
};

struct Acknowledgement {
    const char *text;
    const char *hint;
};

const Acknowledgement kThanks[] = {
    {"allen, die Zib Zib am Küchentisch gespielt und die Regeln mit uns gestritten haben", ""},
    {"den Entwicklern von Qt für Fenster, Netzwerk und Grafik", "http://www.qt.io"},
    {"den Künstlern der KDE-Kartenspiele für die Kartenbilder", "http://games.kde.org"},
    {"SDL, mpg123 und eSpeak NG für Klang und Sprache", "http://www.libsdl.org"},
    {"libzip für die Bibliotheken mit Karten, Deckeln und Tönen", "http://libzip.org"},
};

QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

TDlgInfo::TDlgInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgInfo"));
    setWindowTitle(QStringLiteral("Über Zib Zib"));
    HelpRequest::Attach(this, HelpContext::Info);
    // The explicit hints leave a title bar with a close button, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(315, 255);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scroll_ = new QScrollArea(panel);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);

    auto *icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("PrgIcon"));
    icon->setFixedSize(57, 57);
    icon->setScaledContents(true);
    icon->setPixmap(ZZPictures::Pixmap(QStringLiteral("icon"), QSize(57, 57), devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);

    // The name and the maker line have no web page to open: no hint, no link.
    auto *name = new HintLabel(QStringLiteral("Kel's Zib Zib"), QString(), content);
    name->setObjectName(QStringLiteral("PrgName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);

    auto *version = BoldLabel(QStringLiteral("Version 1999.1"), content);
    version->setObjectName(QStringLiteral("PrgVersion"));
    column->addWidget(version);

    auto *maker = new HintLabel(QStringLiteral("vom Zib-Zib-Team"), QString(), content);
    maker->setObjectName(QStringLiteral("LabelMacher"));
    maker->setFont(bold);
    maker->setAlignment(Qt::AlignHCenter);
    column->addWidget(maker);

    auto *comment = BoldLabel(QStringLiteral("Das Kartenspiel Zib Zib in einer Version für Computer, komplett "
                                             "konfigurierbar, inklusive Netzwerk und Ton."),
                              content);
    comment->setObjectName(QStringLiteral("PrgKommentar"));
    comment->setWordWrap(true);
    // The same 241 must go into heightForWidth below, or the fixed height would not fit the
    // wrapped text. The height is at least 49.
    comment->setFixedWidth(241);
    // The scroll box would squeeze wrapped lines into each other.
    comment->setFixedHeight(std::max(49, comment->heightForWidth(241)));
    column->addWidget(comment, 0, Qt::AlignHCenter);

    auto *thanks = BoldLabel(QStringLiteral("Danke an ..."), content);
    thanks->setObjectName(QStringLiteral("LabelDanke"));
    column->addWidget(thanks);
    // The layout already puts its own spacing of 4 between entries, so 8 - 4 = 4 more makes a gap
    // of 8.
    column->addSpacing(8 - column->spacing());
    for (const Acknowledgement &entry : kThanks) {
        auto *label = new HintLabel(QString::fromUtf8(entry.text), QString::fromUtf8(entry.hint), content);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        label->setFixedWidth(241);
        label->setFixedHeight(label->heightForWidth(241));
        column->addWidget(label, 0, Qt::AlignHCenter);
        column->addSpacing(8 - column->spacing());
    }
    column->addStretch(1);
    scroll_->setWidget(content);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(scroll_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    QPushButton *ok = ok_;
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    // Only set up here; StartSplashTimer starts it. The timeout goes through accept() and so
    // through done(), like a click on OK.
    timer_.setSingleShot(true);
    timer_.setInterval(TableTimings::kSplashMs);
    // A coarse timer may fire up to 5 % early.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QDialog::accept);
}

// Gives 252, except between ShowSplash setting 212 and the showEvent that uses it.
int TDlgInfo::NextHeight()
{
    return g_nextHeight;
}

bool TDlgInfo::OpenHint(const QString &hint)
{
    if (!hint.startsWith(QLatin1String("http://")))
        return false;
    QDesktopServices::openUrl(QUrl(hint));
    return true;
}

// The height and splash_ must be set before show(), because showEvent reads the height and
// changeEvent checks the flag. repaint() draws at once instead of waiting for the event loop.
void TDlgInfo::ShowSplash()
{
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    splash_ = true;
    // The start-up picture is cut off above the OK button.
    ok_->hide();
    g_nextHeight = kSplashHeight;
    show();
    repaint();
}

// Call it after ShowSplash. If the user has already closed the picture, nothing is started, so no
// late timeout can close a box opened afterwards.
void TDlgInfo::StartSplashTimer()
{
    if (isVisible())
        timer_.start();
}

// Does nothing while the window is up, also as the start-up picture; otherwise blocks until it is
// closed.
void TDlgInfo::ShowAbout()
{
    if (isVisible())
        return;
    exec();
}

void TDlgInfo::showEvent(QShowEvent *event)
{
    // A fixed size leaves a window manager nothing to maximise; centred on
    // the screen, since at start-up the table is not placed yet.
    setFixedSize(width(), g_nextHeight);
    // Subtracting the window's own centre gives its top left corner. On an available area of 1920
    // x 1040 at the origin, a frame of 315 x 212 goes to (959 - 157, 519 - 105) = (802, 414).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QRect(QPoint(), frameGeometry().size()).center());
    // The small height counts for one show only; the next one gets 252 unless ShowSplash sets it
    // again.
    g_nextHeight = kAboutHeight;
    scroll_->verticalScrollBar()->setValue(0);
    QDialog::showEvent(event);
}

// OK, the timeout, Escape and the close button all end here. splash_ is cleared before the base
// class hides the window, since changeEvent could otherwise raise it again as it loses activation.
// Stopping the timer keeps it from closing a later about box.
void TDlgInfo::done(int result)
{
    if (splash_) {
        splash_ = false;
        timer_.stop();
        ok_->show();
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QDialog::done(result);
}

// The event comes on gaining and on losing activation; the isActiveWindow() test reacts to the
// loss only. Once splash_ is cleared, the about box no longer pushes itself to the front.
void TDlgInfo::changeEvent(QEvent *event)
{
    // While it is the start-up picture it stays in front of the main window.
    if (event->type() == QEvent::ActivationChange && splash_ && !isActiveWindow()) {
        raise();
        activateWindow();
    }
    QDialog::changeEvent(event);
}
