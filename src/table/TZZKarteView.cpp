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
    TCardDrawing::PaintCorners(displayed_, colour);
    update();
}

void TZZKarteView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (displayed_.isNull()) {
        // A missing picture shows the table through an empty card outline.
        painter.setPen(QColor(255, 255, 255, 120));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        return;
    }
    // A picture of another size (the table was just resized) is drawn smoothly until it is rendered again.
    if (displayed_.deviceIndependentSize() != QSizeF(size()))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), displayed_);
}

void TZZKarteView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(index_);
}
