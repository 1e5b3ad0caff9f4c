#include "SampleExe.h"

#include "PatchLogic.h"

#include <gtest/gtest.h>

// Guards against a sample executable the patcher would refuse or show as unknown code.
TEST(SampleExe, IsTheKnownBuildWithPlausibleSites)
{
    const std::vector<std::uint8_t> exe = MakeSampleExecutable();
    EXPECT_TRUE(IsKnownExeSize(exe.size()));
    EXPECT_EQ(GrainStateText(exe, GrainOffset), "100 grain");
    EXPECT_EQ(StartsStateText(exe, StartsOffset), "Not Randomized");
    // The jump's whole displacement: 0x000001E1 after its opcode.
    const std::vector<std::uint8_t> jump(exe.begin() + StartsOffset - 1, exe.begin() + StartsOffset + 4);
    EXPECT_EQ(jump, (std::vector<std::uint8_t>{0xE9, 0xE1, 0x01, 0x00, 0x00}));
    EXPECT_EQ(exe[0], 'M');
    EXPECT_EQ(exe[1], 'Z');
}

// Guards against a sample installation whose executable differs from run to run.
TEST(SampleExe, IsTheSameOnEveryCall)
{
    const std::vector<std::uint8_t> a = MakeSampleExecutable();
    EXPECT_TRUE(a == MakeSampleExecutable());
    // Filler, not a run of one byte: a reader that ignored the sites could not pass by chance.
    std::size_t zeros = 0;
    for (std::uint8_t b : a)
        zeros += b == 0;
    EXPECT_LT(zeros, a.size() / 64);
}
