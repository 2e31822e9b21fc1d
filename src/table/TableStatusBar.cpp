// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableStatusBar.h"

#include "engine/TZZEngine.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace
{

QLabel *NewPanel(QStatusBar *bar, const QString &name)
{
    auto *panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

TableStatusBar::TableStatusBar(QStatusBar *bar) : QObject(bar), bar_(bar)
{
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kPlainHeight);
    const int widths[3] = {kPlainPanelWidth, kPlainPanelWidth, 50};
    for (int k = 0; k < 3; ++k) {
        QLabel *panel = NewPanel(bar, QStringLiteral("Panel%1").arg(k));
        panel->setMinimumWidth(widths[k]);
        if (k < 2)
            panel->setFixedWidth(widths[k]);
        bar->addWidget(panel, k == 2 ? 1 : 0);
        panels_[k] = panel;
    }
    panels_[0]->setText(QStringLiteral("F2: Spiel starten"));
    // The bar's margins around its panels are the style's, whatever the
    // font; measured now, before its layout holds sizes of an older font.
    margins_ = std::max(0, bar->sizeHint().height() - panels_[0]->sizeHint().height());
    bar->installEventFilter(this);
    Fit();
}

void TableStatusBar::SetDemo(bool on)
{
    if (!demo_) {
        if (!on)
            return;
        // Made at the first demonstration, so the plain bar never holds it.
        demo_ = NewPanel(bar_, QStringLiteral("PanelDemo"));
        demo_->setText(QStringLiteral("Demo"));
        demo_->setAlignment(Qt::AlignCenter);
        bar_->addPermanentWidget(demo_);
    }
    demo_->setMinimumWidth(demo_->fontMetrics().horizontalAdvance(demo_->text()) + 16);
    demo_->setVisible(on);
}

int TableStatusBar::NeededHeight() const
{
    return margins_ + QFontMetrics(bar_->font()).height();
}

int TableStatusBar::NeededPanelWidth() const
{
    const QString longest = TZZEngine::ProgressText(360, 360);
    return QFontMetrics(bar_->font()).horizontalAdvance(longest) + 2 * panels_[0]->frameWidth() + 8;
}

void TableStatusBar::Fit()
{
    fitPending_ = false;
    bar_->setFixedHeight(std::max(kPlainHeight, NeededHeight()));
    const int width = std::max(kPlainPanelWidth, NeededPanelWidth());
    for (int k = 0; k < 2; ++k) {
        panels_[k]->setMinimumWidth(width);
        panels_[k]->setFixedWidth(width);
    }
}

bool TableStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    // The panels take the new font after the bar: fit once they have.
    if (watched == bar_ && event->type() == QEvent::FontChange && !fitPending_) {
        fitPending_ = true;
        QMetaObject::invokeMethod(this, &TableStatusBar::Fit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
