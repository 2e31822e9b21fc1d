// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TZZLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TZZLabel::TZZLabel(QWidget *parent) : QWidget(parent) {}

void TZZLabel::SetAngle(int angle)
{
    if (angle < 0 || angle > 3 || angle == angle_)
        return;
    angle_ = angle;
    update();
}

void TZZLabel::SetCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void TZZLabel::SetTextAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void TZZLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
}

void TZZLabel::SetMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    update();
}

QPoint TZZLabel::TextOrigin(int angle, Qt::Alignment alignment, int w, int h, int t)
{
    // Index 0 left, 1 centre, 2 right: left starts where reading begins,
    // right ends at the opposite edge.
    const int a = (alignment & Qt::AlignHCenter) ? 1 : (alignment & Qt::AlignRight) ? 2 : 0;
    switch (angle) {
    case 1: {
        const int ys[3] = {h, h - (h - t) / 2, t};
        return QPoint(0, ys[a]);
    }
    case 2: {
        const int xs[3] = {w, w - (w - t) / 2, t};
        return QPoint(xs[a], h);
    }
    case 3: {
        const int ys[3] = {0, (h - t) / 2, h - t};
        return QPoint(w, ys[a]);
    }
    default: {
        const int xs[3] = {0, (w - t) / 2, w - t};
        return QPoint(xs[a], 0);
    }
    }
}

QFont TZZLabel::PaintFont() const
{
    // The text's cell must fit across the line, or descenders ("g", "y") and
    // accents are cut off: a fallback for the 15 px Arial may be taller.
    const int across = (angle_ % 2 == 0) ? height() : width();
    QFont f = font();
    f.setPixelSize(QFontInfo(f).pixelSize());
    for (QFontMetrics m(f); m.ascent() + m.descent() > across && f.pixelSize() > kMinPixelSize; m = QFontMetrics(f))
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void TZZLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!transparent_)
        painter.fillRect(rect(), palette().color(backgroundRole()));
    if (marked_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    const QFont f = PaintFont();
    painter.setFont(f);
    const QFontMetrics metrics(f);
    const int t = metrics.horizontalAdvance(caption_);
    const int across = (angle_ % 2 == 0) ? height() : width();
    // The cell is centred across the line; the base line lies its ascent below the cell's top.
    const int top = std::max(0, (across - metrics.ascent() - metrics.descent()) / 2);
    painter.translate(TextOrigin(angle_, alignment_, width(), height(), t));
    painter.rotate(-90.0 * angle_);
    painter.setPen(marked_ ? QColor(255, 224, 0) : palette().color(foregroundRole()));
    painter.drawText(0, top + metrics.ascent(), caption_);
}
