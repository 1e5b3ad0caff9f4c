#include "Colour.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <set>

// Guards against Random(0) or Random(1) dividing by zero or returning out of range.
TEST(Random, DegenerateRangesGiveZero)
{
    RandSeed(1);
    for (int n : {-5, 0, 1})
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Random(n), 0) << n;
}

// Guards against seeded runs (tests, generated names) not repeating, or values leaving 0..n-1.
TEST(Random, SeedRepeatsAndStaysInRange)
{
    RandSeed(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        first.push_back(Random(6));
        seen.insert(first.back());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
    RandSeed(42);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(Random(6), first[std::size_t(i)]) << i;
    RandSeed(43);
    std::vector<int> other;
    for (int i = 0; i < 600; ++i)
        other.push_back(Random(6));
    EXPECT_NE(other, first);
}

// Guards against red and blue being swapped between the files' colour numbers and the screen.
TEST(Colour, BgrConversion)
{
    const struct {
        std::uint32_t bgr;
        QRgb rgb;
    } cases[] = {
        {0x0000FF, qRgb(255, 0, 0)},
        {0x00FF00, qRgb(0, 255, 0)},
        {0xFF0000, qRgb(0, 0, 255)},
        {0x123456, qRgb(0x56, 0x34, 0x12)},
        {0x000000, qRgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorFromBgr(c.bgr), c.rgb) << std::hex << c.bgr;
        EXPECT_EQ(BgrFromColor(c.rgb), c.bgr) << std::hex << c.bgr;
    }
    EXPECT_EQ(ColorFromBgr(0xAB0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(BgrFromColor(qRgba(1, 2, 3, 4)), 0x030201u);
}
