// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableScaling.h"

#include "table/TFormMain.h"
#include "table/TZZLabel.h"
#include "table/TableTimings.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

// Fits a fixed table layout to a resizable surface. Update computes the scale and, when it differs
// from the stored one, places the elements at once and announces it; the costlier picture
// rendering waits for the timer that leads to RenderNow. Places and font sizes are kept unscaled
// and multiplied anew on each pass, so rounding errors do not add up over many resizes.
TableScale TableScale::Fit(QSize area, QSize table, bool scaling)
{
    TableScale scale;
    if (!scaling || table.isEmpty())
        return scale;
    // The tighter ratio wins: a 632 x 418 table in 1264 x 900 gets min(2.0, 2.15) = 2 and, scaled
    // to 1264 x 836, the offset (0, 32). An area smaller than the table gives factor 1 and offset
    // 0, so the top left corner stays in view.
    scale.factor = std::max(1.0, std::min(qreal(area.width()) / table.width(), qreal(area.height()) / table.height()));
    const QSize scaled = scale.Map(table);
    scale.offset = QPoint(std::max(0, (area.width() - scaled.width()) / 2),
                          std::max(0, (area.height() - scaled.height()) / 2));
    return scale;
}

qreal TableScale::RenderFactor() const
{
    // A hair below a quarter step counts as the step: 2.0000001 renders at 2.
    return std::max(1.0, std::ceil(factor * 4 - 1e-6) / 4);
}

TableScaler::TableScaler(QWidget *surface, QSize table) : QObject(surface), surface_(surface), table_(table)
{
    renderTimer_.setSingleShot(true);
    renderTimer_.setInterval(TableTimings::kRescaleRenderMs);
    connect(&renderTimer_, &QTimer::timeout, this, &TableScaler::RenderNow);
}

void TableScaler::SetEnabled(bool on)
{
    enabled_ = on;
    Update();
}

qreal TableScaler::PictureRatio() const
{
    // Uses the factor last rendered, not the current scale, so a picture added while the timer
    // runs matches the others.
    return surface_->devicePixelRatioF() * renderedFactor_;
}

void TableScaler::Add(QWidget *element, const QRect &base)
{
    elements_.push_back({element, base});
    element->setGeometry(scale_.Map(base));
}

void TableScaler::AddLabel(TZZLabel *label, const QRect &base, int pixelSize)
{
    elements_.push_back({label, base, pixelSize});
    Place();
}

void TableScaler::AddButton(QWidget *button, const QRect &base)
{
    // The font read here is taken as the unscaled one, so set it before adding. A font sized in
    // pixels reports -1, and Place then leaves it alone.
    elements_.push_back({button, base, 0, button->font().pointSizeF()});
    Place();
}

QRect TableScaler::Base(const QWidget *element) const
{
    for (const Element &e : elements_)
        if (e.widget == element)
            return e.base;
    return QRect();
}

void TableScaler::Rebase(QWidget *element, const QRect &base)
{
    for (Element &e : elements_)
        if (e.widget == element && e.base != base) {
            e.base = base;
            const QRect r = scale_.Map(base);
            e.widget->setMinimumSize(0, 0);
            e.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            e.widget->setGeometry(r);
            e.widget->setFixedSize(r.size());
        }
}

void TableScaler::AddPicture(TableImage *image, QPoint base, QSize size, PictureSource source)
{
    pictures_.push_back({image, size, std::move(source)});
    Add(image, QRect(base, size));
    // The source has been moved into the list and must be called from there. It gets the plain
    // size; the scale travels in the ratio.
    image->SetPicture(pictures_.back().source(size, PictureRatio()));
}

void TableScaler::Update()
{
    const TableScale scale = TableScale::Fit(surface_->size(), table_, enabled_);
    if (scale == scale_)
        return;
    // Stored before placing and signalling, since Place and the slots read it.
    scale_ = scale;
    Place();
    emit scaleChanged();
    if (scale_.RenderFactor() != renderedFactor_)
        renderTimer_.start();
}

void TableScaler::Place()
{
    for (const Element &e : elements_) {
        const QRect r = scale_.Map(e.base);
        // Fixed-size elements must be allowed the new size first.
        e.widget->setMinimumSize(0, 0);
        e.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        e.widget->setGeometry(r);
        e.widget->setFixedSize(r.size());
        if (e.pixelSize > 0 || e.pointSize > 0) {
            QFont f = e.widget->font();
            if (e.pixelSize > 0)
                f.setPixelSize(std::max(1, qRound(e.pixelSize * scale_.factor)));
            else
                f.setPointSizeF(e.pointSize * scale_.factor);
            e.widget->setFont(f);
        }
    }
}

void TableScaler::RenderNow()
{
    renderTimer_.stop();
    const qreal factor = scale_.RenderFactor();
    if (factor == renderedFactor_)
        return;
    // Set before the loop because PictureRatio reads it.
    renderedFactor_ = factor;
    for (const Picture &p : pictures_)
        p.image->SetPicture(p.source(p.size, PictureRatio()));
    emit renderFactorChanged();
}
