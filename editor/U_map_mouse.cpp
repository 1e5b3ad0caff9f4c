// The map window's mouse editing: what a left press does in each edit type, what every mouse move
// updates (previews, selection, road or path trace, closest-towns anchor, status texts), the
// selection geometry, the 5 x 5 brush and the re-tiling after a paste.
#include "U_map.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>
#include <span>

#include "Controls.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "U_selectctl.h"
#include "U_statusbar.h"
#include "U_tile.h"
#include "U_tilesel.h"

namespace {
constexpr int BrushSea = 0, BrushGrass = 1, BrushForest = 2, BrushRoad = 3, BrushField = 4,
              BrushDomainOverwrite = 5, BrushDomainKeep = 6;
constexpr int FieldCellValue = 13; // the game's value of a field cell
// Status bar panels of the main window.
constexpr int PanelX = 0, PanelY = 1, PanelCounty = 2;

bool SameCells(const TMapCells& A, const TMapCells& B)
{
    for (int p = PlaneFlags; p <= PlaneDomain; ++p)
        if (A.Plane(p) != B.Plane(p))
            return false;
    return true;
}

bool TownSelected()
{
    return tileselectform && tileselectform->FTileset == PlaceKindBuildings && SelectedTile == PlaceTown;
}

// The brush cells that lie on the map, in painting order (dy outer, dx inner).
std::vector<TPoint> BrushCells(const std::array<int, 25>& Mask, int x0, int y0)
{
    std::vector<TPoint> cells;
    for (int dy = 0; dy <= 4; ++dy)
        for (int dx = 0; dx <= 4; ++dx)
            if (Mask[std::size_t(dx * 5 + dy)] == 1 && InMap(x0 + dx, y0 + dy))
                cells.push_back(TPoint{x0 + dx, y0 + dy});
    return cells;
}

// A brushed cell becomes a plain road through the cell writers, keeping the piece it shows when
// it is a road already, so the planes and both file images agree before the re-tiling.
void LayBrushRoad(int x, int y)
{
    const int flags = MapCells.Flags[x][y];
    const bool roadsSet = MapCells.TileSet[x][y] == TileSetRoads;
    if (flags == FlagRoad && roadsSet)
        return;
    const int plain = flags == (FlagRoad | FlagBorder) && roadsSet ? UnborderedRoadTile(MapCells.Tile[x][y]) : -1;
    SetRoadTile(x, y, plain >= 0 ? plain : RoadNorthSouth);
}

void RetileBrushRoad(int x, int y)
{
    if (RoadTileFor(x, y) >= 0)
        UpdateRoadAt(x, y);
    else
        UpdateBorderSidesAt(x, y); // a lone road keeps its piece but still shows its county edge
}

// "5: Q: 1 M: 0 L: 1 V: 4 F: 12", empty for no county, no man's land and numbers without a record.
QString CountyStatusText(int d)
{
    if (d == DomainNone || d == DomainNoMansLand || d >= CountyRecords)
        return {};
    const Acounty& c = Counties[std::size_t(d)];
    return QString("%1: Q: %2 M: %3 L: %4 V: %5 F: %6")
        .arg(d)
        .arg(c.Quarries)
        .arg(c.Mines)
        .arg(c.Lumbers)
        .arg(c.Villages)
        .arg(c.Fields);
}

} // namespace

QString FlagWords(int Flags, int TileSet)
{
    static const char* const words[7] = {"Road ", "Border ", "Sea ", "Unpassable ", "Village ", "Field ", "Town "};
    QString text;
    for (int bit = 0; bit < 7; ++bit)
        if (Flags & (1 << bit))
            text += QString::fromLatin1(words[bit]);
    if (Flags & FlagCastle)
        text += TileSet == TileSetBuildings ? "Resource " : "Castle ";
    return text;
}

void DrawBlacksmithsWhenShown()
{
    if (mainform->cb_smith->isChecked())
        DrawBlacksmiths(MapScale);
}

TPoint LerpCell(QPoint A, QPoint B, double t)
{
    return TPoint{int(std::nearbyint((B.x() - A.x()) * t + A.x())), int(std::nearbyint((B.y() - A.y()) * t + A.y()))};
}

QString ByteToBinStr(std::uint8_t v)
{
    QString text;
    for (int bit = 7; bit >= 0; --bit)
        text += (v >> bit) & 1 ? '1' : '0';
    return text;
}

// ---- Mouse events

void Tmapform::mapboxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    const QPoint cell = ScreenToCell(QPoint(X, Y));
    FCellX = cell.x();
    FCellY = cell.y();
    const int cx = FCellX, cy = FCellY;
    // The right button's popup menu opens on its own; nothing edits a map that is not loaded.
    if (!InMap(cx, cy) || Button != Qt::LeftButton || !MapLoaded)
        return;
    switch (EditType) {
    case EditMaptiles: {
        const int kind = tileselectform->FTileset;
        // A castle is shown with the full render's tiles: that render draws its cells.
        const bool castle = kind == PlaceKindBuildings && SelectedTile == PlaceCastle;
        {
            TCellBatch batch(castle ? TBatchDrawing::FullRenderFollows : TBatchDrawing::PerCell);
            PlaceMapTile(cx, cy, SelectedTile, overimage->Tag, kind);
        }
        if (castle)
            mainform->RenderMap(MapScale);
        if (ViewMode == 2 && TownSelected() && TraderFilter >= 1 && TraderFilter <= TraderCount
            && TraderListDirty[std::size_t(TraderFilter)]) {
            mainform->UpdateFilteredRoute();
            mainform->RenderMap(MapScale);
        }
        break;
    }
    case EditDomains:
        DomainClick(cx, cy);
        break;
    case EditSelectArea:
        SelectAreaClick(cx, cy);
        break;
    case EditBrushes:
        ApplyBrush(cx - 2, cy - 2);
        break;
    case EditPasteSpecial:
        PasteSpecialAt(PasteSpecialClip());
        break;
    case EditRoadtool:
    case EditPathfinding:
        TraceToolClick(cx, cy);
        break;
    default:
        break;
    }
    mapbox->update();
}

void Tmapform::DomainClick(int cx, int cy)
{
    if (MapCells.Flags[cx][cy] == FlagSea)
        return;
    // Without a county row there is no county to give: no snapshot either.
    const int county = mainform->SelectedCountyDomain();
    if (county < 0)
        return;
    SaveUndo();
    SetCellDomain(cx, cy, county, CurrentMap, false);
    RecomputeMapStats();
    DrawBlacksmithsWhenShown();
    RefreshMinimap();
}

void Tmapform::SelectAreaClick(int cx, int cy)
{
    switch (FSelState) {
    case 0:
        FSelRect = TCellRect{cx, cy, cx, cy};
        if (SelectType == SelectLine)
            BuildLinePoints(QPoint(cx, cy), QPoint(cx, cy));
        else
            BuildRectOutline(QPoint(cx, cy), QPoint(cx, cy));
        FSelState = 1;
        if (FSelectCtl) {
            FSelectCtl->update();
            FSelectCtl->show();
        }
        break;
    case 1:
        FSelState = 2;
        FSelRect.Right = cx;
        FSelRect.Bottom = cy;
        // The fixing click may end elsewhere than the last cell the drag followed (row 63, a
        // jump): the outline shows the cells the selection now holds.
        if (SelectType == SelectLine)
            BuildLinePoints(QPoint(FSelRect.Left, FSelRect.Top), QPoint(cx, cy));
        else
            RefreshSelectionOutline();
        if (FSelectCtl)
            FSelectCtl->update();
        break;
    default:
        ClearSelection();
        break;
    }
}

void Tmapform::TraceToolClick(int cx, int cy)
{
    switch (FSelState) {
    case 0:
        ClearSelection();
        FSelRect = TCellRect{cx, cy, cx, cy};
        FSelState = 1;
        if (EditType == EditRoadtool) {
            BuildOrthogonalDistances(RoadMoveMatrix, cx, cy);
            FTraceOrthoDist = DistMatrix;
        }
        BuildDistances(EditType == EditRoadtool ? RoadMoveMatrix : MoveMatrix, cx, cy, false);
        FTraceDist = DistMatrix;
        FTraceMap = MapCells;
        if (FSelectCtl)
            FSelectCtl->show();
        break;
    case 1:
        FSelState = 2;
        FRoadPending = EditType == EditRoadtool && FPathLen > 0;
        break;
    default:
        ClearSelection();
        break;
    }
}

void Tmapform::mapboxMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    const QPoint cell = ScreenToCell(QPoint(X, Y));
    const int cx = cell.x(), cy = cell.y();
    PlaceOverImage(cx, cy);
    if (cx - 2 + FBrushMinX >= 0 && cx - 2 + FBrushMaxX <= 63 && cy - 2 + FBrushMinY >= 0
        && cy - 2 + FBrushMaxY <= 63)
        PlaceBrushImage(cx, cy);
    if (!MapLoaded)
        return;
    // The end of a drag never follows the pointer onto column or row 63.
    const bool dragCell = cx >= 0 && cx < 63 && cy >= 0 && cy < 63;
    const bool endMoved = cx != FSelRect.Right || cy != FSelRect.Bottom;
    if (EditType == EditSelectArea && FSelState == 1 && dragCell && endMoved) {
        if (SelectType == SelectLine)
            BuildLinePoints(QPoint(FSelRect.Left, FSelRect.Top), QPoint(cx, cy));
        else
            SetSelectionEnd(cx, cy);
    } else if (EditType == EditSelectArea && FSelState != 0 && SelectType == SelectRectangle) {
        RefreshSelectionOutline();
    }
    if ((EditType == EditRoadtool || EditType == EditPathfinding) && FSelState == 1 && dragCell && endMoved) {
        FSelRect.Right = cx;
        FSelRect.Bottom = cy;
        TraceFrom(cx, cy);
        if (FSelectCtl)
            FSelectCtl->update();
    }
    if (EditType == EditPasteSpecial && (cx != FSelRect.Left || cy != FSelRect.Top) && PlacePasteTarget(cx, cy)) {
        BuildRectOutline(QPoint(FSelRect.Left, FSelRect.Top), QPoint(FSelRect.Right, FSelRect.Bottom));
        if (FSelectCtl)
            FSelectCtl->update();
    }
    if (EditType == EditMaptiles && TownSelected() && (cx != FSelRect.Left || cy != FSelRect.Top)) {
        FSelRect.Left = cx;
        FSelRect.Top = cy;
        if (FSelectCtl)
            FSelectCtl->update();
    }
    ShowCellStatus(cx, cy);
}

// ---- Status texts

void Tmapform::ShowCellStatus(int cx, int cy)
{
    TStatusBar* status = mainform->StatusBar1;
    if (!InMap(cx, cy)) {
        status->SetPanelText(PanelCounty, QString()); // over no cell there is no county to show
        return;
    }
    status->SetPanelText(PanelCounty, CountyStatusText(MapCells.Domain[cx][cy]));
    status->SetPanelText(PanelX, QString("X: %1").arg(cx));
    status->SetPanelText(PanelY, QString("Y: %1").arg(cy));
    if (!tileform)
        return;
    if (!tileform->isVisible()) {
        tileform->lm0->setText("M0: N/A ");
        tileform->lm1->setText("M1: N/A");
        tileform->lm2->setText("M2: N/A");
        tileform->lm3->setText("M3: N/A");
        tileform->lm4->setText("M4: N/A");
        tileform->lm5->setText("M5: N/A");
        return;
    }
    tileform->InspectCell(cx, cy);
    const int flags = MapCells.Flags[cx][cy];
    tileform->lm0->setText(QString("M0: %1 ").arg(flags) + FlagWords(flags, MapCells.TileSet[cx][cy]));
    tileform->lm1->setText(QString("M1: %1").arg(MapCells.TileSet[cx][cy]));
    tileform->lm2->setText(QString("M2: %1").arg(MapCells.Tile[cx][cy]));
    tileform->lm3->setText(QString("M3: %1").arg(MapCells.Part[cx][cy]));
    tileform->lm4->setText(QString("M4: %1").arg(MapCells.Value[cx][cy]));
    tileform->lm5->setText(QString("M5: %1").arg(MapCells.Domain[cx][cy]));
    const std::uint8_t v = ExtCellValues[cx][cy];
    tileform->lext->setText(QString("Ext4: %1 ").arg(v) + ByteToBinStr(v));
}

// ---- Selection geometry

void Tmapform::ClearSelection()
{
    FSelState = 0;
    DropTrace();
    if (FSelectCtl)
        FSelectCtl->hide();
}

void Tmapform::SetSelectionEnd(int x, int y)
{
    if (FSelRect.Right == x && FSelRect.Bottom == y) {
        RefreshSelectionOutline(); // same cells, but the view may have moved
        return;
    }
    FSelRect.Right = x;
    FSelRect.Bottom = y;
    BuildRectOutline(QPoint(FSelRect.Left, FSelRect.Top), QPoint(FSelRect.Right, FSelRect.Bottom));
    if (FSelectCtl)
        FSelectCtl->update();
}

void Tmapform::RefreshSelectionOutline()
{
    const std::array<int, 8> key{FViewX, FViewY, HalfWidth(), MapScale,
                                 FSelRect.Left, FSelRect.Top, FSelRect.Right, FSelRect.Bottom};
    if (key == FSelPolyKey)
        return;
    BuildRectOutline(QPoint(FSelRect.Left, FSelRect.Top), QPoint(FSelRect.Right, FSelRect.Bottom));
    if (FSelectCtl)
        FSelectCtl->update();
}

void Tmapform::BuildRectOutline(QPoint Corner1, QPoint Corner2)
{
    const TRect n = NormalizeRect(TPoint{Corner1.x(), Corner1.y()}, TPoint{Corner2.x(), Corner2.y()});
    const int l = n.Left, t = n.Top, r = n.Right, b = n.Bottom;
    const int half = HalfWidth();
    FSelPoly[0] = CellTopToScreen(l, t, FViewX, FViewY, half);
    FSelPoly[1] = CellRightToScreen(r, t, FViewX, FViewY, half);
    FSelPoly[2] = CellBottomToScreen(r, b, FViewX, FViewY, half);
    FSelPoly[3] = CellLeftToScreen(l, b, FViewX, FViewY, half);
    FSelPoly[4] = FSelPoly[0];
    FSelPolyKey = {FViewX, FViewY, half, MapScale, Corner1.x(), Corner1.y(), Corner2.x(), Corner2.y()};
}

void Tmapform::BuildLinePoints(QPoint Start, QPoint End)
{
    const int n = std::abs(Start.x() - End.x()) + std::abs(Start.y() - End.y());
    // n + 0.01 keeps the last sample just short of End; it still rounds to End.
    const int last = std::min(n, int(FLinePts.size()) - 1);
    FLineCount = last + 1;
    for (int i = 0; i <= last; ++i)
        FLinePts[std::size_t(i)] = LerpCell(Start, End, i / (n + 0.01));
    if (FSelectCtl)
        FSelectCtl->update();
}

// ---- Road and path traces

void Tmapform::TraceFrom(int cx, int cy)
{
    // Walk this window's own field, whoever filled the shared one since the first click.
    DistMatrix = FTraceDist;
    if (EditType == EditRoadtool) {
        FPathLen = TraceRoadWay(cx, cy, mainform->cb_roadstretch->isChecked(), FTraceOrthoDist, FTracePts,
                                FTracePtCount);
    } else {
        FPathLen = TraceShortest(cx, cy, FPathLen2);
        FTracePts = PathPoints;
        FTracePtCount = PathLen;
    }
}

void Tmapform::DropTrace()
{
    FPathLen = 0;
    FPathLen2 = 0;
    FTracePtCount = 0;
    FRoadPending = false;
}

void Tmapform::RecalcRoadPath()
{
    if (EditType != EditRoadtool || FSelState != 2)
        return;
    if (SameCells(FTraceMap, MapCells)) {
        TraceFrom(FSelRect.Right, FSelRect.Bottom);
        FRoadPending = FPathLen > 0;
    } else {
        DropTrace(); // the field describes a map that has changed since
    }
    if (FSelectCtl)
        FSelectCtl->update();
}

bool Tmapform::ApplyRoadTrace()
{
    if (!MapLoaded || EditType != EditRoadtool || FSelState != 2 || !FRoadPending || FPathLen <= 0)
        return false;
    if (!SameCells(FTraceMap, MapCells)) {
        DropTrace();
        if (FSelectCtl)
            FSelectCtl->update();
        return false;
    }
    ApplyRoadPath(std::span<const TPoint>(FTracePts.data(), std::size_t(FTracePtCount)), FTracePtCount);
    // The new roads change costs, town roads and blacksmiths at once, not at some later edit.
    RecomputeMapStats();
    DrawBlacksmithsWhenShown();
    FRoadPending = false; // laid once; the trace stays on screen until released
    return true;
}

// ---- Brush

void Tmapform::ApplyBrush(int x0, int y0)
{
    if (!MapLoaded)
        return;
    const int fill = FBrushFill;
    const bool domainFill = fill == BrushDomainOverwrite || fill == BrushDomainKeep;
    const int county = domainFill ? mainform->SelectedCountyDomain() : 0;
    if (domainFill && county < 0)
        return; // no county row: nothing to paint, no snapshot
    const std::vector<TPoint> cells = BrushCells(FBrushMask, x0, y0);
    SaveUndo();
    TCellBatch batch; // one recompute for the stamp, not one per removal or county cell
    if (!domainFill)
        for (const TPoint& c : cells)
            if (IsCastleCell(c.x, c.y) || IsTownCell(c.x, c.y))
                RemoveObjectAt(c.x, c.y);
    if (fill == BrushRoad)
        for (const TPoint& c : cells)
            LayBrushRoad(c.x, c.y);
    const bool overwriteSea = mainform->cb_ovsea->isChecked();
    for (const TPoint& c : cells) {
        switch (fill) {
        case BrushSea: SetSea(c.x, c.y, CurrentMap); break;
        case BrushGrass: SetGrass(c.x, c.y, CurrentMap); break;
        case BrushForest: SetForest(c.x, c.y, RoadForest); break;
        case BrushRoad: RetileBrushRoad(c.x, c.y); break;
        case BrushField: SetCell(CurrentMap, c.x, c.y, FlagField, TileSetRoads, RoadField, 0, 0, -1, FieldCellValue); break;
        case BrushDomainOverwrite: SetCellDomain(c.x, c.y, county, CurrentMap, overwriteSea); break;
        case BrushDomainKeep:
            if (MapCells.Domain[c.x][c.y] == DomainNone)
                SetCellDomain(c.x, c.y, county, CurrentMap, overwriteSea);
            break;
        default: break;
        }
    }
    RecomputeMapStats();
    batch.Close();
    RefreshMinimap();
    DrawBlacksmithsWhenShown();
}

// ---- Paste Special

const TAreaClip& Tmapform::PasteSpecialClip() const
{
    return mainform->rd_paste->ItemIndex() == 0 ? AreaClip : AreaClipXform;
}

bool Tmapform::PlacePasteTarget(int cx, int cy)
{
    const TAreaClip& clip = PasteSpecialClip();
    if (!InMap(cx, cy) || cx + clip.Width > MapSize || cy + clip.Height > MapSize)
        return false;
    FSelRect = TCellRect{cx, cy, cx + clip.Width - 1, cy + clip.Height - 1};
    return true;
}

void Tmapform::PasteSpecialAt(const TAreaClip& Clip)
{
    // The paste's recompute and the repair's run once; the full render draws the cells.
    TCellBatch batch(TBatchDrawing::FullRenderFollows);
    PasteClip(FCellX, FCellY, Clip);
    if (!Clip.Valid)
        return;
    RepairPastedCells(FCellX, FCellY, Clip.Width, Clip.Height);
    RecomputeMapStats();
    batch.Close();
    RefreshMinimap();
    mainform->RenderMap(MapScale);
}

void Tmapform::RepairPastedCells(int x, int y, int Width, int Height)
{
    for (int j = 0; j < Height; ++j)
        for (int i = 0; i < Width; ++i) {
            if (!InMap(x + i, y + j))
                continue;
            UpdateRoadAt(x + i, y + j);
            UpdateCoastAt(x + i, y + j, CurrentMap);
            UpdateBorderAt(x + i, y + j);
        }
}
