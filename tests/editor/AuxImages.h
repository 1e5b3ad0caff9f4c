#pragma once
// The current slot's auxiliary images as the file images hold them, and bitmap files for the
// import commands.

#include <QImage>

#include <string>

#include "U_maptypes.h"

// The outline from the slot's record in MapsStream.
TOutlineImage FileOutline(int Slot);
// The outside map from the slot's ext block.
TOutlineImage FileOutside(int Slot);
// Which 0: the minimap domain mask, 1: the minimap image, from the slot's ext block.
TMinimapImage FileMinimap(int Slot, int Which);
// The slot's four images in the file images set to 0xEE, so that a store that did not happen shows
// (the sample's images are what the builders make).
void ScrambleFileImages(int Slot);
// 11 and 12 are drawn at random: the image with every 12 made 11.
TMinimapImage InsideAsOne(TMinimapImage Image);
// Bitmap written as a 32-bit BMP; fails the test on error.
void WritePaletteBitmap(const std::string& Path, const QImage& Bitmap);
