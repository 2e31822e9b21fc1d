// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;
class TZZLabel;
class TableImage;

// How table units (the plain layout of 632 x 418) map onto the surface: a
// factor that keeps the proportions, never below 1, and an offset that
// centres the table. Off, it is the identity.
struct TableScale {
    qreal factor = 1.0;
    QPoint offset;

    // The largest table that fits area; off (or an area too small) gives the identity.
    static TableScale Fit(QSize area, QSize table, bool scaling);

    QPoint Map(QPoint p) const { return offset + QPoint(qRound(p.x() * factor), qRound(p.y() * factor)); }
    QSize Map(QSize s) const { return QSize(qRound(s.width() * factor), qRound(s.height() * factor)); }
    QRect Map(const QRect &r) const { return QRect(Map(r.topLeft()), Map(r.size())); }
    // The factor pictures are rendered at: the next quarter at or above it,
    // so that dragging a window's edge does not render faces at every size
    // and a picture is only ever scaled down a little.
    qreal RenderFactor() const;
    bool IsIdentity() const { return factor == 1.0 && offset.isNull(); }

    bool operator==(const TableScale &) const = default;
};

// Keeps the elements of the table at their plain places times the scale:
// geometry and fonts at once, the pictures rendered again at the new size a
// moment after the last change (until then they are drawn scaled smoothly).
class TableScaler : public QObject
{
    Q_OBJECT
public:
    // Renders the picture of an element at a size (logical) and device pixel ratio.
    using PictureSource = std::function<QPixmap(QSize size, qreal ratio)>;

    TableScaler(QWidget *surface, QSize table);

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    const TableScale &Scale() const { return scale_; }
    // The device pixel ratio pictures are rendered at now: the screen's times the render factor.
    qreal PictureRatio() const;

    // An element placed at base (table units); a label's pixel font size and
    // a button's point size follow the scale too.
    void Add(QWidget *element, const QRect &base);
    void AddLabel(TZZLabel *label, const QRect &base, int pixelSize);
    void AddButton(QWidget *button, const QRect &base);
    // The plain place of an element (an empty rectangle for one not known),
    // and a new one for it: a label that needs more room for its text.
    QRect Base(const QWidget *element) const;
    void Rebase(QWidget *element, const QRect &base);
    // A picture element whose picture is rendered from source at its scaled size.
    void AddPicture(TableImage *image, QPoint base, QSize size, PictureSource source);

    // The scale from the surface's size now; places everything at once when it changed.
    void Update();
    // Renders the pictures at the render factor now, without waiting.
    void RenderNow();

signals:
    // The scale changed: place what the scaler does not know (the cards).
    void scaleChanged();
    // The render factor changed and the pictures were rendered again: render
    // what the scaler does not know (card faces and backs, the rule icon).
    void renderFactorChanged();

private:
    struct Element {
        QWidget *widget;
        QRect base;
        int pixelSize = 0; // label
        qreal pointSize = 0; // button
    };
    struct Picture {
        TableImage *image;
        QSize size;
        PictureSource source;
    };
    void Place();

    QWidget *surface_;
    QSize table_;
    bool enabled_ = false;
    TableScale scale_;
    qreal renderedFactor_ = 1.0;
    std::vector<Element> elements_;
    std::vector<Picture> pictures_;
    QTimer renderTimer_;
};
