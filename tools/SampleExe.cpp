#include "SampleExe.h"

#include "PatchLogic.h"

namespace {
constexpr std::uint32_t SampleGrain = 100;
}

std::vector<std::uint8_t> MakeSampleExecutable()
{
    std::vector<std::uint8_t> image(GameExeSize);
    // A fixed xorshift sequence: the same bytes on every run, so generated installations compare.
    std::uint32_t state = 0x2545F491u;
    for (std::uint8_t& byte : image) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = std::uint8_t(state >> 24);
    }
    // The DOS header's signature, as every executable of the game's system starts.
    image[0] = 'M';
    image[1] = 'Z';

    WriteGrain(image, GrainOffset, SampleGrain);
    // The jump's opcode, then its 32-bit displacement: low half at the site, high half zero.
    image[StartsOffset - 1] = NearJumpOpcode;
    WriteStarts(image, StartsOffset, false);
    image[StartsOffset + 2] = 0;
    image[StartsOffset + 3] = 0;
    return image;
}
