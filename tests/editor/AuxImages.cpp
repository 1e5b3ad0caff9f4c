/*
 * Reads the current slot's outline, outside map and minimap planes straight out of the in-memory
 * file images. It also overwrites them, so that tests can tell whether the editor stored its
 * images back. Each image is copied from row-major bytes at an offset taken from the slot's map
 * record or ext block.
 */
#include "AuxImages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Bmp32.h"
#include "U_df.h"

namespace {
template <typename Image>
Image ImageAt(const TStream& Stream, std::size_t Offset, int Width, int Height)
{
    Image Out{};
    // If the stream is too short, the test fails and a zeroed image comes back instead of a read
    // past the end.
    if (Stream.size() < Offset + std::size_t(Width * Height)) {
        ADD_FAILURE() << "the file image is too short";
        return Out;
    }
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Out[X][Y] = Stream[Offset + std::size_t(Y * Width + X)];
    return Out;
}
} // namespace

TOutlineImage FileOutline(int Slot)
{
    return ImageAt<TOutlineImage>(MapsStream, MapRecordOffset(Slot) + RecordOutlineOffset, OutlineWidth,
                                  OutlineHeight);
}

TOutlineImage FileOutside(int Slot)
{
    return ImageAt<TOutlineImage>(ExtStreams[ExtFileOfMap(Slot)],
                                  ExtBlockOffset(Slot) + ExtPlaneOffset[ExtPlaneOutsideMap], OutlineWidth,
                                  OutlineHeight);
}

TMinimapImage FileMinimap(int Slot, int Which)
{
    // Any nonzero Which reads plane 1, the minimap image.
    return ImageAt<TMinimapImage>(ExtStreams[ExtFileOfMap(Slot)],
                                  ExtBlockOffset(Slot) + ExtPlaneOffset[Which == 0 ? 0 : 1], MinimapSide,
                                  MinimapSide);
}

void ScrambleFileImages(int Slot)
{
    TStream& ext = ExtStreams[ExtFileOfMap(Slot)];
    const std::size_t block = ExtBlockOffset(Slot), record = MapRecordOffset(Slot) + RecordOutlineOffset;
    // A failed ASSERT returns from this function before any fill, so the images stay as they were.
    ASSERT_GE(ext.size(), block + ExtBlockSize);
    ASSERT_GE(MapsStream.size(), record + OutlineBytes);
    std::fill_n(ext.begin() + long(block), 2 * MinimapBytes, 0xEE);
    std::fill_n(ext.begin() + long(block + ExtPlaneOffset[ExtPlaneOutsideMap]), OutlineBytes, 0xEE);
    std::fill_n(MapsStream.begin() + long(record), OutlineBytes, 0xEE);
}

TMinimapImage InsideAsOne(TMinimapImage Image)
{
    // This makes images comparable when their inside cells were drawn as a random mix of 11 and
    // 12.
    for (auto& Column : Image)
        for (std::uint8_t& b : Column)
            if (b == 12)
                b = 11;
    return Image;
}

void WritePaletteBitmap(const std::string& Path, const QImage& Bitmap)
{
    std::string error;
    // The ASSERT stops only this helper. The calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(WriteBmp32(Path, Bitmap, &error)) << error;
}
