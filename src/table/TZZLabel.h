// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>

// A text label that writes its text in one of four directions. Angle counts
// quarter turns counter-clockwise: 0 horizontal, 1 reading upwards, 2 upside
// down, 3 reading downwards.
class TZZLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TZZLabel(QWidget *parent = nullptr);

    int Angle() const { return angle_; }
    // Accepted only for 0 ... 3 and only when different; anything else is ignored.
    void SetAngle(int angle);

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);

    Qt::Alignment TextAlignment() const { return alignment_; }
    void SetTextAlignment(Qt::Alignment alignment);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Marked: the text stands on a dark band in yellow (the seat just moved).
    bool Marked() const { return marked_; }
    void SetMarked(bool marked);

    // Where the text's cell starts (its top left corner in the writing
    // direction) for a label of width w and height h and text length t.
    static QPoint TextOrigin(int angle, Qt::Alignment alignment, int w, int h, int t);
    // The label's font, made smaller where its cell would not fit across the line.
    QFont PaintFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kMinPixelSize = 6;
    int angle_ = 0;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool transparent_ = false;
    bool marked_ = false;
};
