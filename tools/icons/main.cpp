// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon to the PNG sizes of the icon theme at build
// time, with the same renderer the program uses for its pictures.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: zz-icon-render ICON.svg OUTPUT-STEM SIZE...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "zz-icon-render: %s is no SVG picture\n", argv[1]);
        return 2;
    }
    for (int k = 3; k < argc; ++k) {
        const int size = QByteArray(argv[k]).toInt();
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "zz-icon-render: bad size %s\n", argv[k]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString file = QStringLiteral("%1-%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!image.save(file)) {
            std::fprintf(stderr, "zz-icon-render: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
