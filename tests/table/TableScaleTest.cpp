// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableScaling.h"

#include <gtest/gtest.h>

namespace
{

const QSize kTable{632, 418};

TEST(TableScale, FitKeepsTheProportionsCentresAndNeverShrinks)
{
    struct Case {
        QSize area;
        bool on;
        qreal factor;
        QPoint offset;
    };
    const Case cases[] = {
        {{632, 418}, true, 1.0, {0, 0}},      // the plain size
        {{1264, 836}, false, 1.0, {0, 0}},    // off: the identity at any size
        {{500, 300}, true, 1.0, {0, 0}},      // smaller: never below the plain size
        {{1264, 418}, true, 1.0, {316, 0}},   // wider only: centred, not grown
        {{1264, 836}, true, 2.0, {0, 0}},     // twice in both
        {{1920, 1042}, true, 1042 / 418.0, {(1920 - 1575) / 2, 0}}, // limited by the height
    };
    for (const Case &c : cases) {
        const TableScale s = TableScale::Fit(c.area, kTable, c.on);
        EXPECT_DOUBLE_EQ(s.factor, c.factor) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(s.offset, c.offset) << c.area.width() << "x" << c.area.height();
    }
}

TEST(TableScale, MapsPlacesAndSizesAndRendersAtTheNextQuarterUp)
{
    TableScale s;
    s.factor = 1.5;
    s.offset = QPoint(10, 20);
    EXPECT_EQ(s.Map(QRect(276, 296, 71, 96)), QRect(10 + 414, 20 + 444, 107, 144));
    const std::pair<qreal, qreal> renders[] = {{1.0, 1.0}, {1.01, 1.25}, {1.25, 1.25}, {2.0, 2.0}, {2.49, 2.5}};
    for (const auto &[factor, render] : renders) {
        s.factor = factor;
        EXPECT_DOUBLE_EQ(s.RenderFactor(), render) << factor;
    }
}

} // namespace
