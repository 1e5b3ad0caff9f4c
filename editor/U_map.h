#pragma once
// The map window: the visible part of MapBitmap, the view and selection state, the hit rule
// from a screen point to a cell, keyboard scrolling and the two cursor previews. It never renders
// the map; it copies the visible rectangle of MapBitmap, which the model keeps current.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "U_df_path.h"
#include "U_maptypes.h"

struct TAreaClip;
class QAction;
class QMenu;
class QPainter;
class TImage;
class TPaintBox;
class Tselectcontrol;

// A rectangle of cells as the selection keeps it: Left/Top the start cell, Right/Bottom the end
// cell, not normalised.
using TCellRect = TRect;

// The mouse pointer's screen position as the map window reads it; tests replace it.
using TCursorPosFunction = std::function<QPoint()>;
QPoint CursorScreenPos();
// An empty function restores QCursor::pos().
void SetCursorPosFunction(TCursorPosFunction Function);

class Tmapform : public QWidget {
public:
    explicit Tmapform(QWidget* parent = nullptr);
    ~Tmapform() override;

    // ---- Components
    TPaintBox* mapbox = nullptr;
    TImage* overimage = nullptr;  // cursor preview; Tag = its footprint n
    TImage* brushimage = nullptr; // brush outline
    QMenu* PopupMenu1 = nullptr;
    Tselectcontrol* FSelectCtl = nullptr; // from the first showing on

    // ---- View and selection state
    int FViewX = 0, FViewY = 0;     // anchor cell
    int FScrollX = 0, FScrollY = 0; // pixel offset of the view into MapBitmap
    int FCellX = 0, FCellY = 0;     // cell of the last press in the paint box
    TCellRect FSelRect;
    int FSelState = 0; // 0 none, 1 end follows the mouse, 2 fixed
    std::array<QPoint, 5> FSelPoly{};
    std::array<TPoint, 129> FLinePts{};
    int FLineCount = 0;
    std::array<int, 25> FBrushMask{};
    int FBrushMinX = 4, FBrushMaxX = 0, FBrushMinY = 4, FBrushMaxY = 0;
    int FBrushFill = 0;
    bool FShowClosest = false;
    int FPathLen = 0, FPathLen2 = 0;
    QImage FOverBmp;
    QImage FBrushBmp;
    int Tag = 0; // 1 once shown

    // ---- Window events
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // Key is a Qt key code; the shift state is ignored.
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

    // ---- View
    // Moves the anchor (not range-checked) and brings the previews up to date; callers repaint.
    void ScrollToCell(int x, int y);
    void RecalcScroll();
    int HalfWidth() const; // paint box width div 2
    // Paint-box point to cell by the hit rule.
    QPoint ScreenToCell(QPoint P) const;

    // Projection family: screen points of cell (x, y)'s box in a view anchored at
    // (AnchorX, AnchorY) with the anchor's box left edge at Half, at MapScale.
    QPoint CellLeftToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const;
    QPoint CellTopToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const;
    QPoint CellRightToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const;
    QPoint CellBottomToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const;
    QPoint CellCenterToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const;

    void mapboxPaint(QPainter& Canvas);
    void mapboxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void mapboxMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

    // ---- Cursor previews
    void SetCursorTiles(int n, int Tile, int Scale, int TileSet);
    void SetCursorDomainLabel(int Domain, int Scale);
    void PlaceOverImage(int cx, int cy);  // part-0 cell of the preview on (cx, cy)
    void PlaceBrushImage(int cx, int cy); // brush centre on (cx, cy)

    // ---- Selection and brush
    void ClearSelection();
    void SetSelectionEnd(int x, int y);
    void BuildRectOutline(QPoint Corner1, QPoint Corner2);
    void BuildLinePoints(QPoint Start, QPoint End);
    void SetBrush(const std::array<int, 25>& Mask, int Scale);
    void DrawBrushCell(int dx, int dy);
    void ApplyBrush(int x0, int y0);
    void RecalcRoadPath();

    // ---- Mouse editing (U_map_mouse.cpp)
    // The road or path being traced is this window's own: the distance field of its first click,
    // the map as it stood then and the trace itself, so that a fill or trace by anyone else never
    // changes what is shown or what "Set Road" lays. The overlay draws FTracePts (FPathLen of
    // them, as it would PathPoints).
    TDistMatrix FTraceDist{};
    TDistMatrix FTraceOrthoDist{}; // Roadtool: the orthogonal field its trace falls back on
    TMapCells FTraceMap{};
    TPathPoints FTracePts{};  // from the traced cell towards the start (a road: start included)
    int FTracePtCount = 0;    // valid entries of FTracePts
    bool FRoadPending = false; // the fixed Roadtool trace has not been laid yet
    // "Set Road" of the Roadtool: lays the fixed trace when it was made on the map as it stands;
    // false (nothing changed) otherwise.
    bool ApplyRoadTrace();
    // FSelPoly again from FSelRect when its corners or the view changed since it was built.
    void RefreshSelectionOutline();
    // The re-tiling of a pasted area of Width x Height cells at (x, y); cells off the map skipped.
    void RepairPastedCells(int x, int y, int Width, int Height);
    // Pastes Clip at (FCellX, FCellY), re-tiles the pasted cells and renders; nothing for an
    // empty clip.
    void PasteSpecialAt(const TAreaClip& Clip);
    // The clip a Paste Special click pastes: the copy for "Paste Options" "None", else its
    // transformed form.
    const TAreaClip& PasteSpecialClip() const;
    // The paste target at (cx, cy) when the cell is on the map and the whole clip fits there;
    // false (the target kept) otherwise.
    bool PlacePasteTarget(int cx, int cy);
    // Status bar panels and the tile inspector's labels for the cell under the pointer.
    void ShowCellStatus(int cx, int cy);

    // ---- Popup menu (U_map_popup.cpp), opened by a right press on the paint box
    QAction *p_DomainInfo = nullptr, *p_InspectTile = nullptr, *p_SelectNone = nullptr, *p_Undo = nullptr;
    QMenu *p_SetStartpos = nullptr, *P_Traderoutes = nullptr, *p_AddTraderoute = nullptr,
          *p_RemoveTraderoute = nullptr, *SwitchOrder1 = nullptr;
    std::array<QAction*, 6> SwitchOrderItems{}; // "Current: ..." and the five permutations
    QAction *p_SetRoad = nullptr, *p_CopyArea = nullptr, *p_PasteArea = nullptr;
    QMenu *p_PasteRotated = nullptr, *p_FillSelection = nullptr, *p_Domains = nullptr;
    QAction *p_SetRoad2 = nullptr, *p_SetDomain = nullptr, *p_SetDomnoover = nullptr,
            *p_RemoveRoads = nullptr;
    void BuildPopupMenu();
    void ShowPopupMenu(QPoint Global);
    void PopupMenu1Popup();
    void p_DomainInfoClick();
    void p_InspectTileClick();
    void p_SelectNoneClick();
    void p_UndoClick();
    void SetStartpoint1Click(QAction* Item);
    void AddTraderoute1Click(QAction* Item);
    void RemoveTraderoute1Click(QAction* Item);
    void MapSwitchTradeorder(QAction* Item);
    void p_SetRoadClick();
    void p_CopyAreaClick();
    void p_PasteAreaClick();
    void RotateClick(QAction* Item);
    void p_fillGreenClick();
    void p_fillseaClick();
    void p_fillForestClick();
    void p_fillblackClick();
    void p_SetRoad2Click();
    void p_SetDomainClick();
    void p_SetDomnooverClick();
    void p_SetNomanslandClick();
    void p_UnsetDomainClick();
    void p_RemoveRoadsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Top-left of cell (x, y)'s box in this window's current view.
    QPoint ViewBoxOf(int cx, int cy) const;
    // Black transparent-keyed bitmap of the preview's size.
    void ResetOverBitmap(int Width, int Height);
    // Mouse editing: one left click of each edit type, and the road or path trace.
    void SelectAreaClick(int cx, int cy);
    void TraceToolClick(int cx, int cy);
    void DomainClick(int cx, int cy);
    void TraceFrom(int cx, int cy);
    void DropTrace();
    // Popup menu: a fixed rectangle selection, the pressed cell's county (-1 off the map), the
    // selection's corners, and the commands' shared steps.
    bool FixedRectangle() const;
    int PressedCounty() const;
    TPoint SelectionStart() const;
    TPoint SelectionEnd() const;
    bool ClipFitsAtPressedCell() const;
    void FillSelection(int Kind);
    // Trader's stop added to or removed from the pressed cell's town.
    void ChangeTradeStop(int Trader, bool Add);
    void SetSelectionDomain(int Domain, bool Overwrite);
    // The view FSelPoly was built for: anchor, half width, scale and corners.
    std::array<int, 8> FSelPolyKey{-1, -1, -1, -1, -1, -1, -1, -1};
};

extern Tmapform* mapform;

// After an edit: the blacksmith markers again when "Show Blacksmiths" is checked.
void DrawBlacksmithsWhenShown();

// Cell on the way from A to B at t (0..1): each coordinate rounded, halves to even.
TPoint LerpCell(QPoint A, QPoint B, double t);
// The eight bits of v as "0" and "1", most significant first.
QString ByteToBinStr(std::uint8_t v);
// "Road Town " for Flags 65: one word and a blank per set bit; bit 7 names a resource site on
// the buildings set, else a castle.
QString FlagWords(int Flags, int TileSet);
