#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the patcher knows of the one build of the game's executable it patches: its size and the
// two patch sites. The image is the whole file in memory; nothing outside the sites is touched.

constexpr std::uint64_t GameExeSize = 1031680; // 0xFBE00
constexpr std::size_t GrainOffset = 893668;    // 0xDA2E4, 32 bits: grain for the medium county status
constexpr std::size_t StartsOffset = 619142;   // 0x97286, 16 bits: low half of a near jump's displacement
constexpr std::uint16_t StartsRandomized = 6;
constexpr std::uint16_t StartsFixed = 481;     // 0x1E1
// The opcode of the near jump whose displacement the start-position site holds; it stands in the
// byte just before the site and marks the code as the known one.
constexpr std::uint8_t NearJumpOpcode = 0xE9;

// The grain values offered, as the drop-down list shows them.
inline const std::vector<std::string> GrainChoices = {"0", "50", "100", "150"};

// The executable's name in the game directory.
inline const std::string GameExeName = "zemmar2.exe";

bool IsKnownExeSize(std::uint64_t size);
// The known build: the accepted size and the near-jump opcode just before the start-position site.
// A file that fails it is never written, whatever is ticked.
bool IsKnownBuild(const std::vector<std::uint8_t>& image, std::size_t startsOffset);

// The 32-bit unsigned grain value at offset; nullopt when the four bytes do not all lie in the image.
std::optional<std::uint32_t> ReadGrain(const std::vector<std::uint8_t>& image, std::size_t offset);
// "<value> grain"; nullopt when the site does not lie in the image.
std::optional<std::string> GrainStateText(const std::vector<std::uint8_t>& image, std::size_t offset);
// "Randomized", "Not Randomized", "Unknown" for another word, "?" when the jump opcode is missing;
// nullopt when the opcode byte and the word do not all lie in the image.
std::optional<std::string> StartsStateText(const std::vector<std::uint8_t>& image, std::size_t offset);

// Writes the grain value; false (image unchanged) when the site does not lie in the image.
bool WriteGrain(std::vector<std::uint8_t>& image, std::size_t offset, std::uint32_t value);

enum class TStartsPatch { Written, NoJump, OutsideImage };
// Writes StartsRandomized or StartsFixed after the jump opcode; the image changes only on Written.
TStartsPatch WriteStarts(std::vector<std::uint8_t>& image, std::size_t offset, bool randomize);

// A drop-down item as a grain value: its decimal number, 0 when it is none.
std::uint32_t GrainFromText(const std::string& text);

// What "Apply Changes" writes.
struct TPatchChoice {
    bool grain = false;
    std::uint32_t grainValue = 0;
    bool starts = false;
    bool randomize = true;
};

// Applies the ticked patches to the image at the given sites. Returns false, with the image
// unchanged, when the image is not the known build (IsKnownBuild), whatever is ticked.
bool ApplyPatchChoice(std::vector<std::uint8_t>& image, std::size_t grainOffset, std::size_t startsOffset,
                      const TPatchChoice& choice);

// Writes the whole image over the executable at path through the atomic writer, which refuses a
// read-only file. On failure the file is as it was and *error holds one sentence naming it and the
// fault.
bool WriteExecutable(const std::string& path, const std::vector<std::uint8_t>& image, std::string* error);
