#pragma once
// The current slot's bytes in the two file images, read the way the game
// stores them (row by row), and the check that they agree with the planes.

#include <gtest/gtest.h>

#include <cstdint>

// Byte of cell (x, y) of record plane Plane (0..5) of Slot in the maps data file.
std::uint8_t SlotRecordByte(int Slot, int Plane, int x, int y);
// Byte of cell (x, y) of ext plane ExtPlane (ExtPlaneDomainMap or
// ExtPlaneCellValues) of Slot's block in its ext file.
std::uint8_t SlotExtByte(int Slot, int ExtPlane, int x, int y);
// Every plane of every cell of CurrentMap, ExtCellValues and ExtDomainMap
// agree with the maps data file record and the ext block.
::testing::AssertionResult SlotImagesMatchPlanes();
