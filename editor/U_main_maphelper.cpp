// The Map Helper menu: whole-map operations and the generators.
#include "U_main.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "BitmapFile.h"
#include "Bmp32.h"
#include "Text.h"
#include "U_df.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "U_trade.h"

void Tmainform::BuildMapHelperMenu()
{
    M_MapHelper = menuBar()->addMenu("Map Helper");
    M_CreateCliffs = AddMenuItem(M_MapHelper, "Create Cliffs", &Tmainform::M_CreateCliffsClick);
    M_SetBordertiles = AddMenuItem(M_MapHelper, "Set Bordertiles at Domain Edges", &Tmainform::M_SetBordertilesClick);
    M_RecalcRoads = AddMenuItem(M_MapHelper, "Recalculate Road connections", &Tmainform::M_RecalcRoadsClick);
    M_FillBlack = M_MapHelper->addMenu("Fill Black");
    M_BlackWithGreen = AddMenuItem(M_FillBlack, "With Grassland", &Tmainform::M_BlackWithGreenClick);
    M_BlackWithSea = AddMenuItem(M_FillBlack, "With Sea", &Tmainform::M_BlackWithSeaClick);
    M_FillAll = M_MapHelper->addMenu("Fill All");
    M_AllWithGreen = AddMenuItem(M_FillAll, "With Grassland", &Tmainform::M_AllWithGreenClick);
    M_AllWithSea = AddMenuItem(M_FillAll, "With Sea", &Tmainform::M_AllWithSeaClick);
    M_SetLandwithoutDomain = AddMenuItem(M_MapHelper, "Set Land without Domain to 32",
                                         &Tmainform::M_SetLandwithoutDomainClick);
    M_ShiftMap = M_MapHelper->addMenu("Shift Map");
    X1 = AddMenuItem(M_ShiftMap, "X+", &Tmainform::ShiftMap1Click, 0);
    X2 = AddMenuItem(M_ShiftMap, "X-", &Tmainform::ShiftMap1Click, 1);
    Y1 = AddMenuItem(M_ShiftMap, "Y+", &Tmainform::ShiftMap1Click, 2);
    Y2 = AddMenuItem(M_ShiftMap, "Y-", &Tmainform::ShiftMap1Click, 3);
    M_CreateFromBmp = M_MapHelper->addMenu("Create Land and Domains from BMP");
    ExportDomainmap64Palette1 = AddMenuItem(M_CreateFromBmp, "Export Palette for Domains",
                                            &Tmainform::ExportDomainmap64Palette1Click);
    GeneratefromDomainmap641 = AddMenuItem(M_CreateFromBmp, "Generate from BMP 64x64 with Domains",
                                           &Tmainform::GeneratefromDomainmap641Click);
    GeneratefromBitmap1281 = AddMenuItem(M_MapHelper, "Generate from Bitmap 128", &Tmainform::GeneratefromBitmap1281Click);
    GeneratefromBitmap1281->setVisible(false);
    M_MapHelper->addSeparator();
    M_Traderoutes = AddMenuItem(M_MapHelper, "Traderoutes", &Tmainform::M_TraderoutesClick);
}

namespace {
constexpr const char* Generate64Caption = "Generate from BMP 64x64 with Domains";
constexpr const char* Generate128Caption = "Generate from Bitmap 128";
constexpr int DomainBarRows = 3, DomainBarColumns = 10;

// Not sea and not a black cell of tile 0: land that a county can be given.
bool IsLandCell(int x, int y)
{
    return MapCells.Flags[x][y] != FlagSea && !(MapCells.Flags[x][y] == 0 && MapCells.Tile[x][y] == BaseBlackFirst);
}

// The shift distance as typed; -1 when the text is no whole number.
int ShiftDistance(const std::string& Text)
{
    bool ok = false;
    const int n = BytesToQString(Text).toInt(&ok);
    return ok ? n : -1;
}

// The colour key of the county bitmap: a bar of ten columns and three rows per county 0..16.
QImage DomainPaletteBitmap()
{
    QImage bitmap;
    CreateBitmap32(bitmap, MapSize, MapSize);
    bitmap.fill(Qt::black);
    for (int i = 0; i <= CountyCount; ++i)
        for (int row = DomainBarRows * i; row < DomainBarRows * (i + 1); ++row)
            for (int c = 0; c < DomainBarColumns; ++c)
                bitmap.setPixel(c, row, DomainPaletteColor(i));
    return bitmap;
}
} // namespace

// ---- Auto-tiling of the whole map (no undo snapshot, no statistics; the full render
// afterwards repaints every cell, so the writers leave their drawing to it)

void Tmainform::M_CreateCliffsClick()
{
    if (!MapLoaded)
        return;
    {
        TCellBatch batch(TBatchDrawing::FullRenderFollows);
        CreateCliffs(CurrentMap);
    }
    RenderMap(MapScale);
    mapform->mapbox->update();
}

void Tmainform::M_SetBordertilesClick()
{
    if (!MapLoaded)
        return;
    {
        TCellBatch batch(TBatchDrawing::FullRenderFollows);
        UpdateAllBorders();
    }
    RenderMap(MapScale);
    mapform->mapbox->repaint();
}

void Tmainform::M_RecalcRoadsClick()
{
    if (!MapLoaded)
        return;
    {
        TCellBatch batch(TBatchDrawing::FullRenderFollows);
        RecalcAllRoads();
    }
    RenderMap(MapScale);
    mapform->mapbox->repaint();
}

// ---- Fills (each takes the undo snapshot and recomputes once; the writers redraw each cell)

void Tmainform::M_BlackWithGreenClick()
{
    if (!MapLoaded)
        return;
    FillEmptyGrass();
    mapform->mapbox->repaint();
}

void Tmainform::M_BlackWithSeaClick()
{
    if (!MapLoaded)
        return;
    FillEmptySea();
    mapform->mapbox->repaint();
}

void Tmainform::M_AllWithGreenClick()
{
    if (!MapLoaded)
        return;
    FillAllGrass(CurrentMap);
    mapform->mapbox->repaint();
}

void Tmainform::M_AllWithSeaClick()
{
    if (!MapLoaded)
        return;
    FillAllSea(CurrentMap);
    mapform->mapbox->repaint();
}

void Tmainform::M_SetLandwithoutDomainClick()
{
    if (!MapLoaded)
        return;
    SaveUndo();
    {
        // Each SetCellDomain asks for a recompute; the batch runs the last one only. Only the
        // Domain view renders the whole map afterwards; the others keep what the writers drew.
        TCellBatch batch(ViewMode == 1 ? TBatchDrawing::FullRenderFollows : TBatchDrawing::PerCell);
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x)
                if (IsLandCell(x, y) && MapCells.Domain[x][y] == DomainNone)
                    SetCellDomain(x, y, DomainNoMansLand, CurrentMap, false);
    }
    if (ViewMode == 1)
        RenderMap(MapScale);
}

// ---- Shift

void Tmainform::ShiftMap1Click(QAction* Sender)
{
    if (!MapLoaded || !Sender)
        return;
    std::string text;
    if (!Dialogs().InputQuery("Distance", "How far do you want to shift? (Map over edge will be lost)", text))
        return;
    const int n = ShiftDistance(text);
    if (n < 1 || n > MapSize - 1) {
        Dialogs().Message("Warning", "Only positive values<64!");
        return;
    }
    ShiftMap(n, Sender->data().toInt());
    // The writers redrew every moved cell; only the layers above the ground are drawn again.
    DrawOverlays(MapScale);
    if (ViewMode == 1)
        DrawCountyNumbers(MapScale);
    else if (ViewMode == 2)
        DrawBuildingTraders(TraderFilter, MapScale);
    if (cb_smith->isChecked())
        DrawBlacksmiths(MapScale);
    mapform->mapbox->update();
    RefreshMinimap();
}

// ---- Land and counties from a bitmap

void Tmainform::ExportDomainmap64Palette1Click()
{
    // The shared save dialog keeps the filter the last command gave it.
    SaveBmp32As(SaveDialog1, DomainPaletteBitmap(), "Export Palette for Domains");
}

void Tmainform::GeneratefromDomainmap641Click()
{
    if (!MapLoaded)
        return;
    // The snapshot only once a readable bitmap is chosen: a cancel keeps the user's undo point.
    // Any size: cells beyond the bitmap become grass of no county.
    QImage bitmap;
    if (!OpenBitmapFile(OpenDialog1, Generate64Caption, 0, 0, bitmap))
        return;
    SaveUndo();
    MarkExtDirty(CurrentMap);
    {
        TCellBatch batch; // one recompute, not one per land cell
        GenerateFromDomainBitmap(bitmap);
    }
    mapform->mapbox->repaint();
    RefreshMinimap();
}

void Tmainform::GeneratefromBitmap1281Click()
{
    if (!MapLoaded)
        return;
    // No undo snapshot: a file that is no bitmap would be beyond repair, so it is refused first.
    // Any size: cells read beyond the bitmap become sea.
    QImage bitmap;
    if (!OpenBitmapFile(OpenDialog1, Generate128Caption, 0, 0, bitmap))
        return;
    MarkExtDirty(CurrentMap);
    GenerateFromBitmap128(CurrentMap, bitmap);
    mapform->mapbox->repaint();
}

void Tmainform::M_TraderoutesClick()
{
    if (!MapLoaded)
        return;
    traderform->Open(1);
}
