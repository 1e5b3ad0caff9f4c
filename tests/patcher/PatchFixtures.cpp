/*
 * Builds executable images and raw file helpers for the patcher tests. KnownBuild fills a
 * GameExeSize image with filler, then uses WithBytes to place the grain and the start-position
 * opcode and word at their sites. TFileSizeLimit lowers the file size limit and ignores SIGXFSZ
 * while alive; its destructor restores both.
 */
#include "PatchFixtures.h"

#include <fstream>
#include <iterator>

#include <csignal>
#include <sys/resource.h>

std::vector<std::uint8_t> KnownBuild(std::uint32_t grain, std::uint8_t opcode, std::uint16_t startsWord)
{
    std::vector<std::uint8_t> image(GameExeSize);
    // The filler changes with position, e.g. byte 256 is (33536 + 1) & 0xFF = 1, so a write at a
    // wrong offset changes a byte.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint8_t((i * 131 + (i >> 8)) & 0xFF);
    image = WithBytes(image, GrainOffset,
                      {std::uint8_t(grain), std::uint8_t(grain >> 8), std::uint8_t(grain >> 16), std::uint8_t(grain >> 24)});
    // The opcode sits one byte before StartsOffset, with the word after it, low byte first.
    return WithBytes(image, StartsOffset - 1, {opcode, std::uint8_t(startsWord), std::uint8_t(startsWord >> 8)});
}

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> WithBytes(std::vector<std::uint8_t> image, std::size_t offset,
                                    const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image.at(offset + i) = bytes[i];
    return image;
}

TFileSizeLimit::TFileSizeLimit(unsigned long long bytes)
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    OldSoft = limit.rlim_cur;
    // Only the soft limit is lowered, leaving the hard limit unchanged so the destructor can raise
    // it again.
    limit.rlim_cur = bytes;
    // Ignoring SIGXFSZ keeps the default action from ending the test process; an oversized write
    // then fails with EFBIG.
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = OldSoft;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, OldHandler);
}
