// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/ZibLibDecks.h"

#include "cards/CardDrawing.h"
#include "cards/CardFaces.h"
#include "cards/CardFrames.h"
#include "resources/ZzlContainer.h"

namespace
{
// The chooser strip stops here even for a library that claims more backs.
constexpr int MaxStripBacks = 999;
// The strip is built while the window waits: 16 megapixels decode in about half a second here
// (one back of 4096 x 4096 pixels, or some 600 backs of twice the card size).
constexpr qint64 MaxStripPixels = 16 * 1024 * 1024;
} // namespace

TZibLibDecks::TZibLibDecks(const TCardDrawing &drawing) : TZibLibrary(1, QStringLiteral("DECKELDLL")), Drawing(drawing)
{
    AddBuiltIn(QStringLiteral("MS Win' Kartenspiele"), QStringLiteral("0"));
}

bool TZibLibDecks::AcceptEntry(const QString &type, const QString &title) const
{
    return type == DeckAcceptanceCode(title);
}

bool TZibLibDecks::LoadBackPicture(const QString &file, int n, bool fallback, QImage &bitmap) const
{
    const QString path = LocateLibrary(file);
    const auto library = path.isEmpty() ? nullptr : TZzlContainer::Open(path);
    return LoadBack(library.get(), n, fallback, bitmap);
}

bool TZibLibDecks::LoadBack(const TZzlContainer *library, int n, bool fallback, QImage &bitmap) const
{
    bitmap = QImage();
    const qreal ratio = Drawing.PixelRatio();
    if (library)
        bitmap = n > 0 ? library->Picture(QStringLiteral("DECKEL%1").arg(n), ratio, QSize(CardWidth, CardHeight))
                       : library->Picture(QStringLiteral("VORSCHAU"), ratio);
    if (!bitmap.isNull() || n == 0) {
        if (n > 0)
            Drawing.PaintCorners(bitmap, true);
        return true;
    }
    // Only 1 ... 12 name standard backs; smaller numbers would reach the faces.
    if (n >= 1 && n < 13)
        bitmap = Drawing.LoadCardLibrary(true).Bitmap(n + FirstBackId - 1, ratio);
    if (n == 13 || (bitmap.isNull() && fallback))
        bitmap = Drawing.OwnBack();
    if (bitmap.isNull())
        return false;
    Drawing.PaintCorners(bitmap, true);
    return true;
}

QList<TBackChoice> TZibLibDecks::BackStrip(const QString &file) const
{
    // One container for the whole strip, and one budget: a library of many large backs ends
    // the strip early instead of blocking the window.
    TZzlBudget budget(TZzlBudget::DefaultBytes, MaxStripPixels);
    const QString path = LocateLibrary(file);
    const auto library = path.isEmpty() ? nullptr : TZzlContainer::Open(path, &budget);
    QList<TBackChoice> strip;
    for (int n = 1; n <= MaxStripBacks; ++n) {
        QImage picture;
        if (!LoadBack(library.get(), n, n < 14, picture))
            break;
        strip.append({n, picture, QPoint(80 * n - 64, 16)});
    }
    return strip;
}

void TZibLibraries::ScanLibraries()
{
    OpenedFiles = TZibLibrary::ScanTogether({&Decks, &Cards, &Sounds});
}
