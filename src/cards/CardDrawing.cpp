// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CardDrawing.h"

#include "cards/CardFrames.h"
#include "cards/DrawnBacks.h"
#include "resources/ZibLibrary.h"
#include "resources/ZzlContainer.h"

#include <QGuiApplication>
#include <QTimer>

#include <cmath>

// Holds the card drawing state and turns a suit and value into a finished picture: a library
// handle supplies the bitmap and PaintCorners blends its corners into the table colour. Faces go
// out through faceLoaded, either in one blocking loop (ReloadFaces) or one per event loop pass
// (ReloadFacesLater, then LoadNextFace on a zero-interval timer). Both paths share NextReload, the
// index of the next face to load, where 32 means idle, and ReloadLibrary, which stays open between
// the passes.
const QString TCardDrawing::StandardLibrary = QStringLiteral("cards.dll");
const QColor TCardDrawing::DefaultGreen = QColor(0, 128, 0);

// Defaulted here rather than in the header, because the unique_ptr member needs the complete
// TZzlContainer to destroy it.
TCardLibraryHandle::TCardLibraryHandle(TCardLibraryHandle &&) noexcept = default;
TCardLibraryHandle &TCardLibraryHandle::operator=(TCardLibraryHandle &&) noexcept = default;
TCardLibraryHandle::~TCardLibraryHandle() = default;

QImage TCardLibraryHandle::Bitmap(int id, qreal ratio) const
{
    if (Standard)
        return Standard->Bitmap(id, ratio);
    if (Container)
        return Container->Picture(QString::number(id), ratio, QSize(CardWidth, CardHeight));
    return {};
}

TCardDrawing::TCardDrawing(TCardFaces::Options faces, QObject *parent)
    : QObject(parent), Faces(std::make_unique<TCardFaces>(std::move(faces)))
{
    if (qGuiApp)
        Ratio = qGuiApp->devicePixelRatio();
    ReloadTimer = new QTimer(this);
    ReloadTimer->setInterval(0);
    connect(ReloadTimer, &QTimer::timeout, this, &TCardDrawing::LoadNextFace);
}

TCardDrawing::~TCardDrawing() = default;

void TCardDrawing::SetPixelRatio(qreal ratio)
{
    // Zero, negative, NaN and infinite ratios are ignored and the previous one stays in force.
    if (ratio > 0 && std::isfinite(ratio))
        Ratio = ratio;
}

void TCardDrawing::SetCardLibrary(const QString &file)
{
    CardLibraryFile = file.isEmpty() ? StandardLibrary : file;
}

TCardLibraryHandle TCardDrawing::LoadCardLibrary(bool standard) const
{
    TCardLibraryHandle handle;
    if (standard || CardLibraryFile == StandardLibrary) {
        // The handle only borrows Faces, so it must not outlive this object; a container, in
        // contrast, is owned by its handle.
        if (Faces->IsAvailable())
            handle.Standard = Faces.get();
        return handle;
    }
    const QString path = LocateLibrary(CardLibraryFile);
    if (!path.isEmpty())
        handle.Container = TZzlContainer::Open(path);
    return handle;
}

void TCardDrawing::FreeCardLibrary(TCardLibraryHandle &handle) const
{
    // Assigning an empty handle closes a container, while the standard library is merely forgotten
    // and stays with Faces.
    handle = TCardLibraryHandle();
}

bool TCardDrawing::CardLibraryAvailable() const
{
    TCardLibraryHandle handle = LoadCardLibrary(true);
    const bool available = handle.IsValid();
    FreeCardLibrary(handle);
    return available;
}

void TCardDrawing::PaintCorners(QImage &bitmap, const QColor &colour)
{
    if (bitmap.isNull())
        return;
    const int w = bitmap.width();
    const int h = bitmap.height();
    // Example: at ratio 1.5 the span is 3 and device pixels 0, 1, 2 map to logical 0, 0, 1, so
    // every pixel of the 3 x 3 block but (2, 2) is painted. The span is capped by width and height
    // to keep tiny pictures in range.
    const qreal ratio = bitmap.devicePixelRatio() > 0 ? bitmap.devicePixelRatio() : 1.0;
    // Device pixels covered by logical pixels 0 and 1 from an edge.
    const int span = std::min({static_cast<int>(std::ceil(2 * ratio)), w, h});
    for (int y = 0; y < span; ++y) {
        for (int x = 0; x < span; ++x) {
            const int lx = static_cast<int>(x / ratio);
            const int ly = static_cast<int>(y / ratio);
            // The logical pixels (0, 0), (1, 0) and (0, 1) of each corner.
            if (lx + ly > 1)
                continue;
            bitmap.setPixelColor(x, y, colour);
            bitmap.setPixelColor(w - 1 - x, y, colour);
            bitmap.setPixelColor(x, h - 1 - y, colour);
            bitmap.setPixelColor(w - 1 - x, h - 1 - y, colour);
        }
    }
}

void TCardDrawing::PaintCorners(QImage &bitmap, bool defaultGreen) const
{
    PaintCorners(bitmap, defaultGreen ? DefaultGreen : TableColour);
}

QImage TCardDrawing::LoadFace(int suit, int value) const
{
    TCardLibraryHandle library = LoadCardLibrary(false);
    QImage face = library.Bitmap(CardBitmapId(suit, value), Ratio);
    FreeCardLibrary(library);
    PaintCorners(face, false);
    return face;
}

void TCardDrawing::ReloadFaces()
{
    ReloadTimer->stop();
    FreeCardLibrary(ReloadLibrary);
    // Marks a deferred reload as finished, so that a later HoldFaces(false) does not resume it.
    NextReload = 32;
    for (int index = 0; index < 32; ++index)
        emit faceLoaded(index, LoadFace(index / 8 + 1, index % 8 + 1));
    if (CardLibraryFile == StandardLibrary)
        Faces->FacesRendered(Ratio);
}

void TCardDrawing::ReloadFacesLater()
{
    ReloadLibrary = LoadCardLibrary(false);
    NextReload = 0;
    if (!Held)
        ReloadTimer->start();
}

void TCardDrawing::HoldFaces(bool hold)
{
    Held = hold;
    // Holding keeps NextReload and the open library, so releasing continues with the next face
    // instead of starting over.
    if (Held)
        ReloadTimer->stop();
    else if (ReloadPending())
        ReloadTimer->start();
}

bool TCardDrawing::ReloadPending() const
{
    return NextReload < 32;
}

void TCardDrawing::LoadNextFace()
{
    if (NextReload >= 32) {
        ReloadTimer->stop();
        return;
    }
    const int index = NextReload++;
    // Index 13 gives suit 2 and value 6, hence picture 14 + 11 = 25.
    QImage face = ReloadLibrary.Bitmap(CardBitmapId(index / 8 + 1, index % 8 + 1), Ratio);
    PaintCorners(face, false);
    if (NextReload >= 32) {
        ReloadTimer->stop();
        // Has to wait for the last face, since FacesRendered frees the parsed deck.
        if (ReloadLibrary.Standard)
            ReloadLibrary.Standard->FacesRendered(Ratio);
        FreeCardLibrary(ReloadLibrary);
    }
    // Emitted last, when the reload state is settled, so a slot may start a new reload without
    // having it undone here.
    emit faceLoaded(index, face);
}

void TCardDrawing::RefreshBacks()
{
    PaintCorners(CardBack, false);
    emit backsRefreshed();
}

void TCardDrawing::SetTableColour(const QColor &colour)
{
    // rgb() leaves out alpha, so a colour differing only in transparency counts as unchanged.
    if (colour.rgb() == TableColour.rgb())
        return;
    // Stored before the painting, which reads TableColour.
    TableColour = colour.toRgb();
    PaintCorners(CardBack, false);
    emit tableColourChanged(colour);
}

void TCardDrawing::SetAnimationStep(int step)
{
    AnimationStep = ClampAnimationStep(step);
}

QImage TCardDrawing::OwnBack() const
{
    // The leading :: is needed because this method hides the free function of the same name.
    return ::OwnBack(Ratio);
}
