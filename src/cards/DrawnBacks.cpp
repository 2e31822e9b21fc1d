// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/DrawnBacks.h"

#include "cards/CardFaces.h"
#include "cards/CardFrames.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace
{
// Paints numbered card backs, and one separate own back, into new images. A design number picks a
// table row, whose colours go to PaintCard; that lays down the white card and the filled panel,
// then hands the painter to a callback. The callback draws the pattern and, where wanted, the
// medallion over it, while a clip confines both to the panel. The frames are drawn last, on top of
// the pattern.
enum class Pattern { Lattice, Dots, Diamonds, Checks, Waves, Rays, Scales, Stripes };

// Colours are 0xAARRGGBB. Ground fills the panel and the medallion; Ink draws the pattern, the
// inner frame and the medallion's rings.
struct TBackDesign {
    Pattern Kind;
    QRgb Ground;
    QRgb Ink;
    bool Medallion;
};

// The designs in the order they are numbered.
const std::array<TBackDesign, 16> Designs = {{
    {Pattern::Lattice, 0xff8b1a1a, 0xffd9a0a0, false},  // red lattice
    {Pattern::Lattice, 0xff1c2f6e, 0xff9fb0e0, true},   // blue lattice, medallion
    {Pattern::Dots, 0xff0f5a3a, 0xffa8dcc0, false},     // green dots
    {Pattern::Diamonds, 0xff6d1a3f, 0xffe6b3c9, false}, // burgundy diamonds
    {Pattern::Checks, 0xff164f5c, 0xff7fc3cf, false},   // teal checks
    {Pattern::Waves, 0xff23367a, 0xffb9c6f0, false},    // blue waves
    {Pattern::Rays, 0xff8a4b08, 0xfff2c46d, true},      // gold rays, medallion
    {Pattern::Scales, 0xff2e5a1e, 0xffb5d99c, false},   // green scales
    {Pattern::Stripes, 0xff4a2a6b, 0xffcdb5e8, true},   // purple stripes, medallion
    {Pattern::Dots, 0xff9a2020, 0xfff0c0a0, true},      // red dots, medallion
    {Pattern::Diamonds, 0xff303846, 0xffb8c0d0, false}, // slate diamonds
    {Pattern::Waves, 0xff5a3516, 0xffe0c09a, true},     // brown waves, medallion
    {Pattern::Checks, 0xff7a1030, 0xfff0a0b8, true},    // crimson checks, medallion
    {Pattern::Scales, 0xff1a3f6a, 0xffa8c8f0, false},   // blue scales
    {Pattern::Rays, 0xff3a1a5a, 0xffc0a0e8, false},     // violet rays
    {Pattern::Stripes, 0xff0f4a44, 0xff90d8cc, false},  // sea-green stripes
}};

// Measured from the card outline, itself half a unit inside the image: at 71 x 96 the panel starts
// at 4.5 and measures 62 x 87.
constexpr qreal Border = 4.0;

// Patterns may run past `area`, so the caller must have set a clip. Pen and brush are left
// changed.
void DrawPattern(QPainter &p, Pattern kind, const QRectF &area, const QColor &ink)
{
    QPen pen(ink, 0.8);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF centre = area.center();
    switch (kind) {
    case Pattern::Lattice:
        // Two 45-degree lines leave each point on the top edge. Starting a full height to the left
        // and ending a full height past the right edge brings in the lines that enter through the
        // sides: for 62 x 87, d runs from -87 to 148.
        for (qreal d = -area.height(); d < area.width() + area.height(); d += 5.0) {
            p.drawLine(QPointF(area.left() + d, area.top()), QPointF(area.left() + d - area.height(), area.bottom()));
            p.drawLine(QPointF(area.left() + d, area.top()), QPointF(area.left() + d + area.height(), area.bottom()));
        }
        break;
    case Pattern::Dots:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (qreal y = area.top() + 2; y < area.bottom(); y += 5.0) {
            // y starts 2 below the top, so row k gives k + 0.4, which truncates to k; odd rows
            // shift by half a step, 2.5.
            const bool odd = static_cast<int>((y - area.top()) / 5.0) % 2;
            for (qreal x = area.left() + (odd ? 4.5 : 2.0); x < area.right(); x += 5.0)
                p.drawEllipse(QPointF(x, y), 1.2, 1.2);
        }
        break;
    case Pattern::Diamonds:
        for (qreal r = 3; r < area.width() + area.height(); r += 4.0) {
            const QPointF points[] = {centre + QPointF(0, -r), centre + QPointF(r * 0.75, 0), centre + QPointF(0, r),
                                      centre + QPointF(-r * 0.75, 0)};
            p.drawPolygon(points, 4);
        }
        break;
    case Pattern::Checks:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int row = 0; row * 4.0 < area.height(); ++row)
            for (int col = row % 2; col * 4.0 < area.width(); col += 2)
                p.drawRect(QRectF(area.left() + col * 4.0, area.top() + row * 4.0, 4.0, 4.0));
        break;
    case Pattern::Waves:
        for (qreal y = area.top() + 1; y < area.bottom() + 4; y += 4.0) {
            QPainterPath wave(QPointF(area.left(), y));
            for (qreal x = area.left(); x <= area.right(); x += 1.0)
                wave.lineTo(x, y + 1.6 * std::sin((x - area.left()) * 0.6));
            p.drawPath(wave);
        }
        break;
    case Pattern::Rays:
        // The rays lie 7.5 degrees apart; their length of 80 exceeds the 53.4 or so from the
        // centre to a corner of the 62 x 87 panel, so the clip ends them.
        for (int i = 0; i < 48; ++i) {
            const qreal a = i * 3.14159265358979 / 24.0;
            p.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * 80.0);
        }
        break;
    case Pattern::Scales:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 180 plus 180 is the lower half circle. Odd rows move 3 left, half a scale.
        for (int row = 0; row * 4.0 < area.height() + 4; ++row)
            for (qreal x = area.left() - (row % 2) * 3.0; x < area.right() + 3; x += 6.0)
                p.drawArc(QRectF(x, area.top() + row * 4.0 - 3, 6.0, 6.0), 180 * 16, 180 * 16);
        break;
    case Pattern::Stripes:
        pen.setWidthF(1.6);
        p.setPen(pen);
        for (qreal d = -area.height(); d < area.width(); d += 4.5)
            p.drawLine(QPointF(area.left() + d, area.bottom()), QPointF(area.left() + d + area.height(), area.top()));
        break;
    }
}

// The white card with a coloured, framed panel; `inner` draws the pattern into the panel.
template <typename Inner> QImage PaintCard(qreal ratio, const QColor &ground, const QColor &ink, Inner inner)
{
    QImage image(DeviceSize(QSize(CardWidth, CardHeight), ratio), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // With the ratio set before the painter opens, the coordinates below are logical card units.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a unit of inset keeps the 1-wide outline, centred on this rectangle, inside the image.
    const QRectF card(0.5, 0.5, CardWidth - 1.0, CardHeight - 1.0);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 4.0, 4.0);

    const QRectF panel = card.adjusted(Border, Border, -Border, -Border);
    QPainterPath clip;
    clip.addRoundedRect(panel, 2.0, 2.0);
    p.setClipPath(clip);
    p.fillRect(panel, ground);
    inner(p, panel);
    // The last outline straddles the panel edge; under the clip its outer half would be lost.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.0));
    p.drawRoundedRect(panel.adjusted(2.0, 2.0, -2.0, -2.0), 1.5, 1.5);
    p.setPen(QPen(ground.darker(140), 1.0));
    p.drawRoundedRect(panel, 2.0, 2.0);
    return image;
}

// Filled with the ground colour, so it must follow the pattern it hides in the middle.
void DrawMedallion(QPainter &p, const QRectF &panel, const QColor &ground, const QColor &ink)
{
    const QRectF oval(panel.center() - QPointF(14, 19), QSizeF(28, 38));
    p.setPen(QPen(ink, 1.4));
    p.setBrush(ground);
    p.drawEllipse(oval);
    p.setPen(QPen(ink, 0.8));
    p.drawEllipse(oval.adjusted(3, 3, -3, -3));
}
} // namespace

int DrawnBackCount()
{
    return static_cast<int>(Designs.size());
}

QImage DrawnBack(int design, qreal ratio)
{
    // The table is indexed unchecked below; 16, for one, returns a null image.
    if (design < 0 || design >= DrawnBackCount())
        return {};
    const TBackDesign &d = Designs[design];
    const QColor ground = QColor::fromRgb(d.Ground);
    const QColor ink = QColor::fromRgb(d.Ink);
    return PaintCard(ratio, ground, ink, [&](QPainter &p, const QRectF &panel) {
        DrawPattern(p, d.Kind, panel, ink);
        if (d.Medallion)
            DrawMedallion(p, panel, ground, ink);
    });
}

QImage OwnBack(qreal ratio)
{
    const QColor ground(0x0b, 0x4d, 0x1f);
    const QColor ink(0xd8, 0xc3, 0x6a);
    return PaintCard(ratio, ground, ink, [&](QPainter &p, const QRectF &panel) {
        DrawPattern(p, Pattern::Lattice, panel, ink.darker(160));
        DrawMedallion(p, panel, ground, ink);
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setBold(true);
        font.setPixelSize(13);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(panel, Qt::AlignCenter, QStringLiteral("Z\nZ"));
    });
}
