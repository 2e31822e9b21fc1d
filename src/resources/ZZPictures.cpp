// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ZZPictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

// Turns picture names into images by rendering SVG resources at the logical size times the device
// pixel ratio. Pixmap asks QPixmapCache first and otherwise calls Image, which prefers a
// pre-rendered PNG and falls back to Render. The public functions that look up a resource call
// InitPictureResources first, directly or through Image, because a resource path resolves only
// once the data is registered.
static void InitPictureResources()
{
    // The resources sit in a static library; without this the linker may drop them.
    static const bool done = [] {
        Q_INIT_RESOURCE(zibzib);
        return true;
    }();
    (void)done;
}

namespace ZZPictures
{

namespace
{

QString PathOf(const QString &name)
{
    return QStringLiteral(":/zibzib/") + name.toLower() + QStringLiteral(".svg");
}

QImage Render(const QString &name, QSize size, qreal dpr)
{
    QSvgRenderer renderer(PathOf(name));
    if (!renderer.isValid())
        return QImage();
    if (size.isEmpty())
        size = renderer.defaultSize();
    // At ratio 1.5 a logical 33x33 becomes 49.5 and is rounded to 50x50 pixels.
    QImage image(std::lround(size.width() * dpr), std::lround(size.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    // Set only after the painter is gone, so the drawing above works in plain device pixels.
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace

bool Exists(const QString &name)
{
    InitPictureResources();
    return !name.isEmpty() && QFile::exists(PathOf(name));
}

QString PrerenderedPath(const QString &name, QSize size, qreal devicePixelRatio)
{
    return QStringLiteral(":/zibzib/prerendered/%1-%2x%3@%4.png")
        .arg(name.toLower())
        .arg(size.width())
        .arg(size.height())
        .arg(devicePixelRatio);
}

QImage RenderFromSvg(const QString &name, QSize size, qreal devicePixelRatio)
{
    InitPictureResources();
    return Render(name, size, devicePixelRatio > 0 ? devicePixelRatio : 1.0);
}

QImage Image(const QString &name, QSize size, qreal devicePixelRatio)
{
    InitPictureResources();
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (!size.isEmpty()) {
        QImage image;
        if (const QString path = PrerenderedPath(name, size, dpr); QFile::exists(path) && image.load(path, "PNG")) {
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            return image;
        }
    }
    return Render(name, size, dpr);
}

QPixmap Pixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    // Without a size the key reads "zz:icon:-1x-1@1", so the default size has its own cache entry.
    const QString key =
        QStringLiteral("zz:%1:%2x%3@%4").arg(name.toLower()).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QImage image = Image(name, size, devicePixelRatio);
    // A failure is not cached, so the next call tries again.
    if (image.isNull())
        return QPixmap();
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace ZZPictures
