// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers of the card and library tests: temporary library and deck folders, and containers
// made on the spot.

#include "cards/CardDrawing.h"
#include "resources/ZibLibrary.h"
#include "resources/SharedStreamZip.h"
#include "resources/ZzlContainer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// A temporary folder that is the only library folder while it lives.
class TLibraryFolder
{
public:
    TLibraryFolder() { SetLibraryFolders({Dir.path()}); }
    ~TLibraryFolder() { SetLibraryFolders({}); }

    QString Path(const QString &name) const { return Dir.filePath(name); }

    void Write(const QString &name, const TZzlWriter &writer) const
    {
        QString error;
        ASSERT_TRUE(writer.Commit(Path(name), &error)) << error.toStdString();
    }
    void WriteRaw(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A library holding nothing but the marking string `id`.
    void WriteMarked(const QString &name, int id, const QString &marking) const
    {
        TZzlWriter writer;
        writer.AddString(id, marking);
        Write(name, writer);
    }

    QTemporaryDir Dir;
};

inline QImage SolidPicture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A colour of its own for each picture number.
inline QColor ColourOf(int n)
{
    return QColor::fromRgb((n * 37) % 256, (n * 91) % 256, 100 + n % 100);
}

inline QColor CentreOf(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// How many pixels of the large picture differ clearly from the small one scaled up to its size:
// a picture drawn for the large size has fine detail there, one that was itself scaled up from a
// small bitmap hardly any.
inline int DetailPixels(const QImage &large, const QImage &small)
{
    const QImage big = large.convertToFormat(QImage::Format_ARGB32);
    const QImage up = small.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32);
    int detail = 0;
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            const QRgb a = big.pixel(x, y);
            const QRgb b = up.pixel(x, y);
            const int difference = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                   std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            detail += difference > 60;
        }
    }
    return detail;
}
// A card picture at 2x is sharp when this many of its 142 x 192 pixels carry detail (about 4 %);
// the plainest face of the shipped decks has twice as many, a 72 x 96 bitmap scaled up a tenth.
inline constexpr int SharpDetailPixels = 1000;

// A card library of solid faces, face `id` in ColourOf(id).
inline TZzlWriter SolidCardLibrary(const QString &type, const QString &title)
{
    TZzlWriter writer;
    writer.AddString(2, QStringLiteral("CARDSDLL,%1,%2").arg(type, title));
    for (int id = 1; id <= 52; ++id)
        writer.AddPicture(QString::number(id), SolidPicture(QSize(71, 96), ColourOf(id)));
    return writer;
}

// A deck library with `backs` solid backs (back n in ColourOf(100 + n)) and a preview.
inline TZzlWriter SolidDeckLibrary(const QString &title, int backs)
{
    TZzlWriter writer;
    writer.AddString(1, QStringLiteral("DECKELDLL,%1,%2").arg(DeckAcceptanceCode(title), title));
    for (int n = 1; n <= backs; ++n)
        writer.AddPicture(QStringLiteral("DECKEL%1").arg(n), SolidPicture(QSize(71, 96), ColourOf(100 + n)));
    writer.AddPicture(QStringLiteral("VORSCHAU"), SolidPicture(QSize(249, 65), Qt::yellow));
    return writer;
}

// A deck folder holding a copy of the installed "standard" deck only, so that tests see one
// known face deck whatever else is installed; empty when that deck is not installed.
class TDeckFolder
{
public:
    TDeckFolder()
    {
        const QString source = FindSvgDeck(DefaultDeckFolders(), QStringLiteral("standard"));
        if (source.isEmpty())
            return;
        const QString dir = Dir.filePath(QStringLiteral("svg-standard"));
        QDir().mkpath(dir);
        File = dir + QStringLiteral("/standard.svgz");
        if (!QFile::copy(source, File))
            File.clear();
    }
    bool Installed() const { return !File.isEmpty(); }
    TCardFaces::Options Options(const QString &cache = {}) const { return {{Dir.path()}, cache}; }

    QTemporaryDir Dir;
    QString File;
};

// Skips the test when the standard deck is not installed on this machine.
#define ZZ_REQUIRE_DECK(folder)                                                                                        \
    if (!(folder).Installed())                                                                                         \
    GTEST_SKIP() << "no installed SVG deck \"standard\""
