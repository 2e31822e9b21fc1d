// SPDX-License-Identifier: GPL-3.0-or-later
// The table growing with its window, on an X server of its own: at its plain
// size it is the table of the build before, pixel for pixel (the reference
// picture was taken by zz_table_scale_shots of that build, "plain"); larger,
// it keeps its proportions, is centred and its pictures are rendered at the
// size they are shown.
#include "TableScene.h"
#include "XvfbDisplay.h"
#include "options/TableOptions.h"
#include "platform/ZZSettingsFiles.h"
#include "table/TZZKarteView.h"
#include "table/TZZLabel.h"
#include "table/TableScaling.h"
#include "table/TableTimings.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{

const QSize kPlainTable{632, 418};

// Where two pictures differ: nothing when they are equal.
std::string Difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ: " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) {
                ++count;
                box |= QRect(col, row, 1, 1);
            }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ within " + std::to_string(box.x()) + "," + std::to_string(box.y()) +
           " " + std::to_string(box.width()) + "x" + std::to_string(box.height());
}

class TableScaleE2ETest : public ::testing::Test
{
protected:
    void Start(const std::function<void(TableOptions &)> &options = {})
    {
        program = std::make_unique<ZibZibProgram>(QStringList{QStringLiteral("zibzib")});
        if (options)
            options(program->Tisch());
        program->Start();
        ASSERT_TRUE(PlayToFirstLocalTurn(*program));
    }
    void TearDown() override
    {
        if (!program)
            return;
        program->Main().Engine().Phase = 0;
        program->Main().Engine().DiscardPile().Clear();
        program.reset();
    }
    TFormMain &Main() { return program->Main(); }
    // A new size, and time for the pictures to be rendered at it.
    void ResizeAndSettle(QSize size)
    {
        Main().resize(size);
        QTest::qWait(TableTimings::kRescaleRenderMs + 150);
        for (int k = 0; k < 200 && program->Drawing().ReloadPending(); ++k)
            QTest::qWait(10);
        QTest::qWait(50);
    }

    std::unique_ptr<ZibZibProgram> program;
};

TEST_F(TableScaleE2ETest, AtItsPlainSizeTheTableIsTheOneOfTheBuildBefore)
{
    const QImage reference(QStringLiteral(ZZ_REFERENCE_DIR "/tisch-grundgroesse.png"));
    ASSERT_FALSE(reference.isNull());
    struct Case {
        const char *name;
        std::function<void(TableOptions &)> options;
    };
    // The move list and the counts add to the table; scaling alone leaves it as it was.
    const Case cases[] = {{"every addition off", [](TableOptions &o) { o.AllOff(); }},
                          {"scaling on", [](TableOptions &o) {
                               o.AllOff();
                               o.SetScaling(true);
                           }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.options);
        const QSize plain = Main().size();
        EXPECT_EQ(Difference(Main().grab().toImage(), reference), "");
        // Larger and back again: nothing stays moved or scaled.
        ResizeAndSettle(plain * 3 / 2);
        ResizeAndSettle(plain);
        EXPECT_EQ(Difference(Main().grab().toImage(), reference), "") << "after a resize and back";
        TearDown();
    }
}

TEST_F(TableScaleE2ETest, ALargerWindowScalesTheTableCentredAndRendersItsPicturesAtTheirSize)
{
    Start();
    ResizeAndSettle(QSize(1000, 740));
    const QSize area = Main().Surface()->size();
    const TableScale scale = Main().Scaler().Scale();
    const qreal factor = std::min(area.width() / 632.0, area.height() / 418.0);
    ASSERT_GT(factor, 1.4);
    EXPECT_NEAR(scale.factor, factor, 1e-9);
    // Centred: the margins on either side differ by the rounding at most.
    const QSize table = scale.Map(kPlainTable);
    EXPECT_LE(std::abs(area.width() - table.width() - 2 * scale.offset.x()), 1);
    EXPECT_LE(std::abs(area.height() - table.height() - 2 * scale.offset.y()), 1);

    const qreal dpr = Main().devicePixelRatioF();
    TZZEngine &engine = Main().Engine();
    for (int i = 0; i < CardTable::size(); ++i) {
        const TZZKarte &card = engine.Cards[i];
        TZZKarteView *view = Main().CardView(i);
        EXPECT_EQ(view->pos(), scale.Map(QPoint(card.Left, card.Top))) << i;
        EXPECT_EQ(view->size(), scale.Map(QSize(71, 96))) << i;
        if (!view->isVisible())
            continue;
        // Sharp: the picture has at least a device pixel for every one shown.
        const QImage &picture = view->DisplayedPicture();
        ASSERT_FALSE(picture.isNull()) << i;
        EXPECT_GE(picture.width(), qRound(view->width() * dpr)) << i;
        EXPECT_LT(picture.width(), qRound(view->width() * dpr * 1.25)) << i;
    }
    TZZLabel *top = Main().SeatLabel(3);
    EXPECT_EQ(top->geometry(), scale.Map(QRect(248, 0, 129, 17)));
    EXPECT_EQ(top->font().pixelSize(), qRound(15 * scale.factor));
    EXPECT_EQ(Main().TurnMarker(1)->geometry(), scale.Map(QRect(297, 257, 33, 33)));
    EXPECT_EQ(Main().RundeButton()->geometry(), scale.Map(QRect(544, 384, 75, 25)));

    // Scaling switched off: the plain places in the top left corner again.
    program->Tisch().SetScaling(false);
    Main().ApplyGeneralOptions();
    EXPECT_TRUE(Main().Scaler().Scale().IsIdentity());
    for (int i = 0; i < CardTable::size(); ++i)
        EXPECT_EQ(Main().CardView(i)->geometry(), QRect(engine.Cards[i].Left, engine.Cards[i].Top, 71, 96)) << i;
}

TEST_F(TableScaleE2ETest, F11TogglesFullscreen)
{
    Start();
    QAction *fullscreen = Main().Action(QStringLiteral("MenuVollbild"));
    ASSERT_NE(fullscreen, nullptr);
    EXPECT_EQ(fullscreen->shortcut(), QKeySequence(Qt::Key_F11));
    fullscreen->trigger();
    EXPECT_TRUE(Main().windowState() & Qt::WindowFullScreen);
    fullscreen->trigger();
    EXPECT_FALSE(Main().windowState() & Qt::WindowFullScreen);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    qputenv(ZZSettingsFiles::kDirVariable, settings.path().toUtf8());
    qputenv("XDG_DATA_HOME", settings.filePath(QStringLiteral("data")).toUtf8());
    return RunTestsOnXvfb(argc, argv, 40, QStringLiteral("zibzib"));
}
