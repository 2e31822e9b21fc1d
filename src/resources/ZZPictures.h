#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures, kept as SVG resources and rendered on demand at
// the logical size and device pixel ratio of where they are shown, so that
// they stay crisp on high-DPI screens. Names are the resource names in lower
// case: "icon", "platz", "dran", "spieler1" ... "spieler4",
// "regel-karo" ... "regel-any".
namespace ZZPictures
{

// Whether a picture of that name exists.
bool Exists(const QString &name);
// The picture at its own size when size is empty; a null pixmap for an unknown name.
QPixmap Pixmap(const QString &name, QSize size = QSize(), qreal devicePixelRatio = 1.0);
QImage Image(const QString &name, QSize size = QSize(), qreal devicePixelRatio = 1.0);

} // namespace ZZPictures
