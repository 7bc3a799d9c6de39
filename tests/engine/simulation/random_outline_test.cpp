// The random outlines: the same for the same seed, their text read back to the same numbers,
// every one an outline within its bar, and every kind of span and end among them.
#include "random_outline.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace globturn::simulation {
namespace {

TEST(RandomOutline, isTheSameForTheSameSeed) {
    std::mt19937_64 first(7);
    std::mt19937_64 second(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(MakeRandomOutline(first).Text(), MakeRandomOutline(second).Text());
    }
}

TEST(RandomOutline, readsBackFromItsTextAndHoldsEveryKindOfSpan) {
    std::mt19937_64 random(20261230);
    int convex = 0;
    int concave = 0;
    int faces = 0;
    int partedOff = 0;
    int poles = 0;
    for (int i = 0; i < 500; ++i) {
        const RandomOutline outline = MakeRandomOutline(random);
        const std::vector<OutlinePoint> read = ReadOutlineText(outline.Text());
        ASSERT_EQ(read.size(), outline.Points.size()) << outline.Text();
        for (std::size_t k = 0; k < read.size(); ++k) {
            const OutlinePoint& point = outline.Points[k];
            EXPECT_EQ(read[k].X, point.X) << outline.Text();
            EXPECT_EQ(read[k].Diameter, point.Diameter) << outline.Text();
            EXPECT_EQ(read[k].Radius, point.Radius) << outline.Text();
            EXPECT_LE(point.Diameter, outline.BarDiameter);
            convex += point.Radius && *point.Radius > 0;
            concave += point.Radius && *point.Radius < 0;
            faces += k > 0 && point.X == outline.Points[k - 1].X;
        }
        EXPECT_NO_THROW(outline.Work()) << outline.Text();
        partedOff += outline.PartOff;
        poles += outline.Points.front().Diameter == 0;
    }
    EXPECT_GT(convex, 50);
    EXPECT_GT(concave, 50);
    EXPECT_GT(faces, 20);
    EXPECT_GT(partedOff, 100);
    EXPECT_GT(poles, 40);
}

} // namespace
} // namespace globturn::simulation
