#pragma once

#include "PatchLogic.h"

#include <cstdint>
#include <string>
#include <vector>

// A hand-built executable of the known size: a position-dependent filler, the grain value at the
// grain site and the given opcode byte and word at the start-position site.
std::vector<std::uint8_t> KnownBuild(std::uint32_t grain = 100, std::uint8_t opcode = NearJumpOpcode,
                                     std::uint16_t startsWord = StartsFixed);

// The file's bytes; empty when it cannot be read (a test compares against a full image).
std::vector<std::uint8_t> FileBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The expected image after a patch: the given bytes placed at offset.
std::vector<std::uint8_t> WithBytes(std::vector<std::uint8_t> image, std::size_t offset,
                                    const std::vector<std::uint8_t>& bytes);

// Lowers the file size limit while alive, so that every write past it fails (EFBIG), also for
// root, whom permissions do not stop; SIGXFSZ is ignored meanwhile.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(unsigned long long bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    unsigned long long OldSoft = 0;
    void (*OldHandler)(int) = nullptr;
};
