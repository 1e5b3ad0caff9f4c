/*
 * Reads single bytes of a slot's record in MapsStream and of its block in its ext file. Bytes are
 * stored row by row (y * width + x), while the planes are indexed [x][y]. SlotImagesMatchPlanes
 * compares every cell of the current slot against both images.
 */
#include "SlotImages.h"

#include "U_df.h"

std::uint8_t SlotRecordByte(int Slot, int Plane, int x, int y) {
  // E.g. plane 2, cell (3, 1): record start + 2 * PlaneBytes + MapSize + 3.
  return MapsStream[MapRecordOffset(Slot) + std::size_t(Plane) * PlaneBytes + std::size_t(y) * MapSize +
                    std::size_t(x)];
}

std::uint8_t SlotExtByte(int Slot, int ExtPlane, int x, int y) {
  // The file is chosen by ExtFileOfMap, and the row width is that ext plane's own width.
  const TStream& Ext = ExtStreams[std::size_t(ExtFileOfMap(Slot))];
  return Ext[ExtBlockOffset(Slot) + std::size_t(ExtPlaneOffset[std::size_t(ExtPlane)]) +
             std::size_t(y) * std::size_t(ExtPlaneWidth[std::size_t(ExtPlane)]) + std::size_t(x)];
}

::testing::AssertionResult SlotImagesMatchPlanes() {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) {
      for (int p = 0; p < 6; ++p)
        if (MapCells.Plane(p)[x][y] != SlotRecordByte(CurrentMap, p, x, y))
          return ::testing::AssertionFailure() << "record plane " << p << " differs at " << x << "," << y;
      if (ExtCellValues[x][y] != SlotExtByte(CurrentMap, ExtPlaneCellValues, x, y))
        return ::testing::AssertionFailure() << "ext cell value differs at " << x << "," << y;
      // The domain map must equal both its ext byte and the Domain plane.
      if (ExtDomainMap[x][y] != SlotExtByte(CurrentMap, ExtPlaneDomainMap, x, y) ||
          ExtDomainMap[x][y] != MapCells.Domain[x][y])
        return ::testing::AssertionFailure() << "ext county differs at " << x << "," << y;
    }
  return ::testing::AssertionSuccess();
}
