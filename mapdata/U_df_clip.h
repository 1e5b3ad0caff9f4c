#pragma once
// The area clipboard: a rectangle of cells copied from the current map, kept
// at its source position, and its rotated or mirrored form. Rotating keeps
// towns, castles and mountains whole by renumbering their parts (and, for
// towns and mountains, exchanging their tiles). Roads, coasts and borders are
// copied as pictures; whoever pastes re-tiles them afterwards.

#include "U_maptypes.h"

#include <array>

struct TAreaClip {
  // 0 Flags, 1 TileSet, 2 Tile, 3 Part, 4 cell value, at the source cells'
  // own map coordinates [x][y]; cells outside SourceRect are 0.
  std::array<TCellPlane, 5> Planes{};
  TRect SourceRect;  // normalised
  bool Valid = false;
  int Width = 0;
  int Height = 0;
};

// Clip plane numbers.
constexpr int ClipFlags = 0, ClipTileSet = 1, ClipTile = 2, ClipPart = 3, ClipCellValue = 4;

// Transforms, numbered as the "Paste Options" items.
constexpr int ClipRotate90 = 1, ClipRotate180 = 2, ClipRotate270 = 3, ClipMirrorX = 4,
              ClipMirrorY = 5;

extern TAreaClip AreaClip;       // "Copy Area"; kept across map switches
extern TAreaClip AreaClipXform;  // AreaClip rotated or mirrored

void ResetClipState();

void ClearClip(TAreaClip& Clip);
void ClearAreaClip();
TRect NormalizeRect(TPoint Corner1, TPoint Corner2);
// AreaClip := the cells of Rect (normalised by the caller, clipped to the map).
void CopyToClip(const TRect& Rect);
// The 2x2 object part at (x, y) lies on an edge of Rect with the rest of its
// object outside.
bool IsPartCutByRect(int x, int y, const TRect& Rect);
// AreaClipXform := AreaClip transformed (callers clear AreaClipXform first).
// Nothing for a transform outside 1..5 or while AreaClip holds no copy.
void TransformClip(int Transform);
int TransformPart(int Part, int Transform, int Size);
int TownTileOfPart(int Part);
int MountainTileOfPart(int Part, int Variant);
// Writes Clip into the current map with its SourceRect's top-left at (x, y);
// cells off the map are skipped. An invalid clip changes nothing, not even
// the undo snapshot.
void PasteClip(int x, int y, TAreaClip Clip);
