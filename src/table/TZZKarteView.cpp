// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TZZKarteView.h"

#include "cards/CardDrawing.h"
#include "cards/CardFrames.h"

#include <QMouseEvent>
#include <QPainter>

TZZKarteView::TZZKarteView(int index, QWidget *table) : QWidget(table), index_(index)
{
    setObjectName(QStringLiteral("Karte%1").arg(index));
    setFixedSize(CardWidth, CardHeight);
}

void TZZKarteView::SetFacePicture(const QImage &face)
{
    face_ = face;
    // Face down, the new face is only stored, and displayed_ keeps the back.
    if (!faceDown_) {
        displayed_ = face_;
        update();
    }
}

void TZZKarteView::ShowSide(bool faceDown, const QImage &back)
{
    faceDown_ = faceDown;
    displayed_ = faceDown ? back : face_;
    update();
}

void TZZKarteView::PaintCorners(const QColor &colour)
{
    TCardDrawing::PaintCorners(face_, colour);
    // Writing to one QImage detaches it from its copies, so painting face_ leaves displayed_ as it
    // was and it needs its own pass.
    TCardDrawing::PaintCorners(displayed_, colour);
    update();
}

void TZZKarteView::SetFocusShown(bool shown)
{
    if (shown != focusShown_) {
        focusShown_ = shown;
        update();
    }
}

void TZZKarteView::SetOutlined(bool outlined)
{
    if (outlined != outlined_) {
        outlined_ = outlined;
        update();
    }
}

void TZZKarteView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (displayed_.isNull()) {
        // A missing picture shows the table through an empty card outline.
        painter.setPen(QColor(255, 255, 255, 120));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    } else {
        // A picture of another size (the table was just resized) is drawn smoothly until it is rendered again.
        if (displayed_.deviceIndependentSize() != QSizeF(size()))
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), displayed_);
    }
    if (!outlined_ && !focusShown_)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (outlined_) {
        painter.setPen(QPen(QColor(255, 200, 0), 3));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
    if (focusShown_) {
        // In a fan only the card's left edge shows: the whole card is tinted
        // and framed, so that edge shows the focus too.
        painter.fillRect(rect(), QColor(0, 90, 220, 70));
        painter.setPen(QPen(QColor(0, 70, 200), 3));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
}

void TZZKarteView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(index_);
}
