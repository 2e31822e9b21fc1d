// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

class QColor;

// The control of one card on the table: a view of the engine's card model. It
// shows the card's displayed picture (its face, or a copy of the shared back
// taken when it was turned face down) and reports clicks with the card index.
class TZZKarteView : public QWidget
{
    Q_OBJECT
public:
    TZZKarteView(int index, QWidget *table);

    int Index() const { return index_; }
    // The size on the table (the card's size times the table's scale).
    void SetSize(QSize size) { setFixedSize(size); }

    // The face as loaded from the card library (corners in the table colour).
    const QImage &FacePicture() const { return face_; }
    void SetFacePicture(const QImage &face);
    // What the control shows now.
    const QImage &DisplayedPicture() const { return displayed_; }
    // Turned face down: shows the given back (a copy); face up: the face.
    void ShowSide(bool faceDown, const QImage &back);
    bool FaceDown() const { return faceDown_; }
    // Paints the corners of the face and of the displayed picture in place.
    void PaintCorners(const QColor &colour);

    uint32_t StackingOrder = 0;

    // Marks drawn over the picture: the keyboard focus (a frame) and a card
    // that may be laid now (an outline); both off leaves the picture as it is.
    void SetFocusShown(bool shown);
    bool FocusShown() const { return focusShown_; }
    void SetOutlined(bool outlined);
    bool Outlined() const { return outlined_; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int index_;
    bool faceDown_ = false;
    bool focusShown_ = false;
    bool outlined_ = false;
    QImage face_;
    QImage displayed_;
};
