// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CardFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct MoveCase {
    const char *Name;
    QPoint From;
    QPoint To;
    int Step;
    // The expected way of each frame; their number is also the expected number of frames.
    std::vector<QPoint> Deltas;
};

// In the first case x has 100 to go and y 10. The first frame covers 24 and the whole 10, three
// more cover 24 each, and the last one the remaining 100 - 96 = 4.
const MoveCase MoveCases[] = {
    {"DiagonalUntilOneAxisArrivesThenStraight",
     {100, 50},
     {200, 60},
     24,
     {{24, 10}, {24, 0}, {24, 0}, {24, 0}, {4, 0}}},
    {"TheSameMoveBackwards", {200, 60}, {100, 50}, 24, {{-24, -10}, {-24, 0}, {-24, 0}, {-24, 0}, {-4, 0}}},
    {"ToItsOwnPlaceDrawsExactlyOneFrame", {100, 50}, {100, 50}, 24, {{0, 0}}},
    {"VerticalOnlyInWholeSteps", {10, 10}, {10, 40}, 10, {{0, 10}, {0, 10}, {0, 10}}},
    {"StepAbove24MovesBy24", {0, 0}, {48, 0}, 30, {{24, 0}, {24, 0}}},
    {"Step0JumpsWithoutFrames", {0, 0}, {300, 200}, 0, {}},
    {"NegativeStepCountsAs0", {0, 0}, {300, 200}, -5, {}},
};

// GoogleTest finds this by its name and argument type and prints the case name instead of raw
// bytes.
void PrintTo(const MoveCase &c, std::ostream *out)
{
    *out << c.Name;
}

class CardMoveFrames : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(CardMoveFrames, FollowTheStepRule)
{
    const MoveCase &c = GetParam();
    const std::vector<TMoveFrame> frames = MoveFramesOf(c.From, c.To, c.Step);
    ASSERT_EQ(frames.size(), c.Deltas.size());
    // Each frame has to start where the previous one ended.
    QPoint at = c.From;
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].From, at);
        EXPECT_EQ(frames[i].Delta, c.Deltas[i]);
        EXPECT_EQ(frames[i].To, at + c.Deltas[i]);
        at = frames[i].To;
    }
    // A step of 0 gives no frames, and back() on an empty vector is undefined.
    if (!frames.empty()) {
        EXPECT_EQ(frames.back().To, c.To);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, CardMoveFrames, ::testing::ValuesIn(MoveCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(CardMoveFrames, StepperStaysDoneAfterLanding)
{
    // Both distances are below the step, so one frame lands the card.
    TMoveFrames moves({0, 0}, {5, 5}, 24);
    TMoveFrame frame;
    ASSERT_TRUE(moves.Next(frame));
    EXPECT_EQ(frame.To, QPoint(5, 5));
    EXPECT_FALSE(moves.Next(frame));
    EXPECT_FALSE(moves.Next(frame));
}

} // namespace
