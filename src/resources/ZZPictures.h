// SPDX-License-Identifier: GPL-3.0-or-later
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

// A few pictures that are needed before the first frame (the icon of the
// window and of the start-up picture) are also kept pre-rendered as PNG at
// the sizes they are shown at, "prerendered/<name>-<w>x<h>@<ratio>.png": an
// SVG with text costs a font set-up and tens of millions of instructions.

// Whether a picture of that name exists.
bool Exists(const QString &name);
// The picture at its own size when size is empty; a null pixmap for an unknown name.
QPixmap Pixmap(const QString &name, QSize size = QSize(), qreal devicePixelRatio = 1.0);
QImage Image(const QString &name, QSize size = QSize(), qreal devicePixelRatio = 1.0);
// The resource name of the pre-rendered picture, and the SVG rendering it must equal.
QString PrerenderedPath(const QString &name, QSize size, qreal devicePixelRatio);
QImage RenderFromSvg(const QString &name, QSize size, qreal devicePixelRatio);

} // namespace ZZPictures
