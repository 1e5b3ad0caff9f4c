/*
 * Reads, describes and writes two patch sites in an executable image held in memory: a
 * little-endian 32-bit grain value and a 16-bit word that follows a near-jump opcode byte. Each
 * read and write first checks with Fits that its bytes lie inside the image, so a short or foreign
 * image yields nullopt, false or OutsideImage rather than an out-of-range index. ApplyPatchChoice
 * writes nothing unless IsKnownBuild holds, then calls WriteGrain and WriteStarts for the ticked
 * patches. WriteExecutable passes the result to the atomic file writer.
 */
#include "PatchLogic.h"

#include "FileIO.h"

#include <charconv>

namespace {
constexpr std::size_t GrainWidth = 4;
constexpr std::size_t StartsWidth = 2;

// True when width bytes from offset all lie in an image of size bytes.
bool Fits(std::size_t size, std::size_t offset, std::size_t width)
{
    // The offset <= size test comes first, so size - offset cannot wrap and offset + width is
    // never computed; e.g. size 10, offset 8, width 4 tests 4 <= 2, false.
    return offset <= size && width <= size - offset;
}

// The opcode byte before the start-position word and the word itself.
bool StartsSiteFits(std::size_t size, std::size_t offset)
{
    // offset >= 1 keeps offset - 1 from wrapping to the largest size_t; the checked span starts at
    // the opcode byte and is 3 bytes long, e.g. offset 5 checks bytes 4..6.
    return offset >= 1 && Fits(size, offset - 1, 1 + StartsWidth);
}

std::uint16_t ReadWord(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    // Low byte first: bytes E1 01 give 0x01E1, 481.
    return std::uint16_t(image[offset] | (image[offset + 1] << 8));
}
} // namespace

bool IsKnownExeSize(std::uint64_t size)
{
    return size == GameExeSize;
}

bool IsKnownBuild(const std::vector<std::uint8_t>& image, std::size_t startsOffset)
{
    // The size and fit checks run before image[startsOffset - 1] is read, and short-circuiting
    // keeps that index inside the image.
    return IsKnownExeSize(image.size()) && StartsSiteFits(image.size(), startsOffset)
        && image[startsOffset - 1] == NearJumpOpcode;
}

std::optional<std::uint32_t> ReadGrain(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    if (!Fits(image.size(), offset, GrainWidth))
        return std::nullopt;
    std::uint32_t value = 0;
    // i runs 3, 2, 1, 0, shifting the highest byte in first, so the value is little-endian: bytes
    // 32 00 00 00 give 50.
    for (std::size_t i = GrainWidth; i-- > 0;)
        value = (value << 8) | image[offset + i];
    return value;
}

std::optional<std::string> GrainStateText(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    const std::optional<std::uint32_t> grain = ReadGrain(image, offset);
    if (!grain)
        return std::nullopt;
    return std::to_string(*grain) + " grain";
}

std::optional<std::string> StartsStateText(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    if (!StartsSiteFits(image.size(), offset))
        return std::nullopt;
    // A wrong opcode gives "?" rather than nullopt, so the field still shows that the site lies in
    // the image but holds other code.
    if (image[offset - 1] != NearJumpOpcode)
        return std::string("?");
    switch (ReadWord(image, offset)) {
    case StartsRandomized:
        return std::string("Randomized");
    case StartsFixed:
        return std::string("Not Randomized");
    default:
        return std::string("Unknown");
    }
}

bool WriteGrain(std::vector<std::uint8_t>& image, std::size_t offset, std::uint32_t value)
{
    if (!Fits(image.size(), offset, GrainWidth))
        return false;
    // Low byte first, matching ReadGrain: 150 is written as 96 00 00 00.
    for (std::size_t i = 0; i < GrainWidth; ++i)
        image[offset + i] = std::uint8_t(value >> (8 * i));
    return true;
}

TStartsPatch WriteStarts(std::vector<std::uint8_t>& image, std::size_t offset, bool randomize)
{
    if (!StartsSiteFits(image.size(), offset))
        return TStartsPatch::OutsideImage;
    if (image[offset - 1] != NearJumpOpcode)
        return TStartsPatch::NoJump;
    const std::uint16_t word = randomize ? StartsRandomized : StartsFixed;
    image[offset] = std::uint8_t(word & 0xFF);
    image[offset + 1] = std::uint8_t(word >> 8);
    return TStartsPatch::Written;
}

std::uint32_t GrainFromText(const std::string& text)
{
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Every failure reads as 0: empty text, text with no leading digit, trailing characters such
    // as "50x", or a number above 4294967295.
    return (ec == std::errc() && ptr == end && !text.empty()) ? value : 0;
}

bool ApplyPatchChoice(std::vector<std::uint8_t>& image, std::size_t grainOffset, std::size_t startsOffset,
                      const TPatchChoice& choice)
{
    // A file of the right size without the known code is some other file: its grain site is no
    // grain value either.
    if (!IsKnownBuild(image, startsOffset))
        return false;
    if (choice.grain)
        WriteGrain(image, grainOffset, choice.grainValue);
    // WriteStarts cannot fail here, because IsKnownBuild has already checked the same span and
    // opcode.
    if (choice.starts)
        WriteStarts(image, startsOffset, choice.randomize);
    return true;
}

bool WriteExecutable(const std::string& path, const std::vector<std::uint8_t>& image, std::string* error)
{
    return WriteFileAtomic(path, image, error);
}
