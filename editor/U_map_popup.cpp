// The map window's popup menu: which commands a right press offers for the pressed cell, the
// edit type and the selection, and the commands themselves.
#include "U_map.h"

#include <QAction>
#include <QMenu>

#include "Controls.h"
#include "Dialogs.h"
#include "U_df.h"
#include "U_main.h"
#include "U_menuitem.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "U_selectctl.h"
#include "U_stat.h"
#include "U_tile.h"
#include "U_trade.h"

namespace {
const char* const NumberCaptions[6] = {"1", "2", "3", "4", "5", "6"};
// "Switch Order": the permutations of the town's traders t1 t2 t3 after the current order.
constexpr int SwitchOrders[5][3] = {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
const char* const SwitchCaptions[5] = {"132", "213", "231", "312", "321"};
const char* const RotateCaptions[5] = {"90\xB0", "180\xB0", "270\xB0", "Flip Vertically",
                                       "Flip Horizontally"};

QString DigitsText(int a, int b, int c)
{
    return QString::number(a) + QString::number(b) + QString::number(c);
}
} // namespace

// Builds every item once, with all handlers bound through AddMenuItem; which items a press
// actually shows is decided each time by PopupMenu1Popup. The numbered items carry their number as
// action data, so one handler serves each group.
void Tmapform::BuildPopupMenu()
{
    QMenu* m = PopupMenu1;
    p_DomainInfo = AddMenuItem(m, "Domain Info", this, &Tmapform::p_DomainInfoClick);
    p_InspectTile = AddMenuItem(m, "Inspect Tile", this, &Tmapform::p_InspectTileClick);
    p_SelectNone = AddMenuItem(m, "Select None", this, &Tmapform::p_SelectNoneClick);
    p_Undo = AddMenuItem(m, "Undo", this, &Tmapform::p_UndoClick);
    m->addSeparator();
    p_SetStartpos = m->addMenu("Set Starting Position");
    // Captions come from NumberCaptions[n - 1], so StartPositionCount and TraderCount must not
    // exceed its six entries.
    for (int n = 1; n <= StartPositionCount; ++n)
        AddMenuItem(p_SetStartpos, NumberCaptions[n - 1], this, &Tmapform::SetStartpoint1Click, n);
    P_Traderoutes = m->addMenu("Traderoutes");
    p_AddTraderoute = P_Traderoutes->addMenu("Add Traderoute");
    for (int n = 1; n <= TraderCount; ++n)
        AddMenuItem(p_AddTraderoute, NumberCaptions[n - 1], this, &Tmapform::AddTraderoute1Click, n);
    p_RemoveTraderoute = P_Traderoutes->addMenu("Remove Traderoute");
    // Each remove item gets the name RT1, RT2 and so on, which is how PopupMenu1Popup finds it
    // again to show it only for traders the pressed town has.
    for (int n = 1; n <= TraderCount; ++n)
        AddMenuItem(p_RemoveTraderoute, NumberCaptions[n - 1], this, &Tmapform::RemoveTraderoute1Click, n)
            ->setObjectName(QString("RT%1").arg(n));
    SwitchOrder1 = P_Traderoutes->addMenu("Switch Order");
    // Not bound to a handler: it only shows the current order, rewritten at each popup.
    SwitchOrderItems[0] = SwitchOrder1->addAction("123");
    SwitchOrder1->addSeparator();
    // Tag 0 is only a placeholder. PopupMenu1Popup replaces each item's data with the three-value
    // order list before MapSwitchTradeorder can read it.
    for (int i = 0; i < 5; ++i)
        SwitchOrderItems[std::size_t(i) + 1] =
            AddMenuItem(SwitchOrder1, SwitchCaptions[i], this, &Tmapform::MapSwitchTradeorder, 0);
    SwitchOrder1->menuAction()->setVisible(false);
    p_SetRoad = AddMenuItem(m, "Set Road", this, &Tmapform::p_SetRoadClick);
    p_SetRoad->setVisible(false);
    m->addSeparator();
    p_CopyArea = AddMenuItem(m, "Copy Area", this, &Tmapform::p_CopyAreaClick);
    p_PasteArea = AddMenuItem(m, "Paste Area", this, &Tmapform::p_PasteAreaClick);
    p_PasteRotated = m->addMenu("Paste Rotated");
    for (int k = 1; k <= 5; ++k)
        AddMenuItem(p_PasteRotated, RotateCaptions[k - 1], this, &Tmapform::RotateClick, k);
    p_PasteRotated->menuAction()->setVisible(false);
    m->addSeparator();
    p_FillSelection = m->addMenu("Fill Selection");
    AddMenuItem(p_FillSelection, "Random Grassland", this, &Tmapform::p_fillGreenClick);
    AddMenuItem(p_FillSelection, "Random Sea", this, &Tmapform::p_fillseaClick);
    AddMenuItem(p_FillSelection, "Random Forest", this, &Tmapform::p_fillForestClick);
    AddMenuItem(p_FillSelection, "Black", this, &Tmapform::p_fillblackClick);
    p_SetRoad2 = AddMenuItem(m, "Set Road", this, &Tmapform::p_SetRoad2Click);
    p_Domains = m->addMenu("Domains");
    p_SetDomain = AddMenuItem(p_Domains, "Set Domain", this, &Tmapform::p_SetDomainClick);
    p_SetDomnoover = AddMenuItem(p_Domains, "Set Domain (no overwrite)", this, &Tmapform::p_SetDomnooverClick);
    AddMenuItem(p_Domains, "Set Nomansland", this, &Tmapform::p_SetNomanslandClick);
    AddMenuItem(p_Domains, "Set to No Domain", this, &Tmapform::p_UnsetDomainClick);
    p_RemoveRoads = AddMenuItem(m, "Remove Roads", this, &Tmapform::p_RemoveRoadsClick);
}

// The visibility pass runs before the menu opens, so the menu shows only the commands that fit the
// pressed cell and the current selection.
void Tmapform::ShowPopupMenu(QPoint Global)
{
    // Nothing here works without a map.
    if (!MapLoaded)
        return;
    PopupMenu1Popup();
    PopupMenu1->popup(Global);
}

bool Tmapform::FixedRectangle() const
{
    // The test behind Copy Area, Fill Selection, the one-line Set Road and the Domains menu: a
    // rectangle selection in area-select mode with FSelState at 2.
    return FSelState == 2 && EditType == EditSelectArea && SelectType == SelectRectangle;
}

int Tmapform::PressedCounty() const
{
    // -1 for a cell off the map, so callers can reject it with a single d < 0 test.
    return InMap(FCellX, FCellY) ? MapCells.Domain[FCellX][FCellY] : -1;
}

void Tmapform::PopupMenu1Popup()
{
    const int x = FCellX, y = FCellY;
    const bool inMap = InMap(x, y);
    const int d = PressedCounty();
    const bool town = inMap && IsTownCell(x, y);

    p_Undo->setVisible(UndoAvailable);
    p_InspectTile->setVisible(true);
    // Only domains 1 to CountyRecords - 1 have a county record to show; p_DomainInfoClick checks
    // the same range again.
    p_DomainInfo->setVisible(inMap && d >= 1 && d < CountyRecords);
    P_Traderoutes->menuAction()->setVisible(town);
    if (town) {
        // The add items stay visible for every trader; a remove item shows only when TownHasTrader
        // says the town has that trader.
        for (int n = 1; n <= TraderCount; ++n)
            if (QAction* item = p_RemoveTraderoute->findChild<QAction*>(QString("RT%1").arg(n)))
                item->setVisible(TownHasTrader(d, n));
        int t[3] = {0, 0, 0};
        GetTownValues(t[0], t[1], t[2], d);
        SwitchOrderItems[0]->setText("Current: " + DigitsText(t[0], t[1], t[2]));
        for (int i = 0; i < 5; ++i) {
            // Applies permutation i to the current values. For example, with t = {3, 1, 2}
            // (current "312"), row {0, 2, 1} gives 3, 2, 1, so the caption reads "321".
            const int a = t[SwitchOrders[i][0]], b = t[SwitchOrders[i][1]], c = t[SwitchOrders[i][2]];
            QAction* item = SwitchOrderItems[std::size_t(i) + 1];
            item->setText(DigitsText(a, b, c));
            // The order travels as data: a caption is for reading, not for parsing back.
            item->setData(QVariantList{a, b, c});
        }
    }
    // Starting positions are offered only on castle cells.
    p_SetStartpos->menuAction()->setVisible(inMap && IsCastleCell(x, y));
    p_CopyArea->setVisible(FixedRectangle());
    // Unlike FixedRectangle, any FSelState above 0 counts here, so Select None and Remove Roads
    // also show while a selection is not yet at state 2.
    const bool selecting = FSelState > 0 && EditType == EditSelectArea;
    p_SelectNone->setVisible(selecting);
    p_RemoveRoads->setVisible(selecting);
    p_PasteArea->setVisible(AreaClip.Valid);
    p_FillSelection->menuAction()->setVisible(FixedRectangle());
    // One cell wide or one cell high.
    p_SetRoad2->setVisible(FixedRectangle()
                           && (FSelRect.Left == FSelRect.Right || FSelRect.Top == FSelRect.Bottom));
    // A negative value means the main form has no county to assign: the Domains menu is hidden and
    // its captions keep their last text.
    const int county = mainform->SelectedCountyDomain();
    p_Domains->menuAction()->setVisible(FixedRectangle() && county >= 0);
    if (county >= 0) {
        p_SetDomain->setText(QString("Set Domain to (%1)").arg(county));
        p_SetDomnoover->setText(QString("Set Domain to (%1) (no overwrite)").arg(county));
    }
    // Only a trace that can still be laid is offered.
    p_SetRoad->setVisible(EditType == EditRoadtool && FSelState == 2 && FPathLen > 0 && FRoadPending);
}

// ---- Commands on the pressed cell

void Tmapform::p_DomainInfoClick()
{
    const int d = PressedCounty();
    if (d < 1 || d >= CountyRecords)
        return;
    statform->Memo1->Clear();
    // Stats are recomputed first, so the county info reflects the current cells.
    RecomputeMapStats();
    statform->AddCountyInfo(d, Counties[std::size_t(d)]);
    statform->show();
}

void Tmapform::p_InspectTileClick()
{
    tileform->InspectCell(FCellX, FCellY);
    tileform->show();
}

void Tmapform::SetStartpoint1Click(QAction* Item)
{
    const int n = Item->data().toInt();
    // The tag is checked against StartPositionCount because it is also used as an index into
    // StartDomain and as the cell value written.
    if (!IsCastleCell(FCellX, FCellY) || n < 1 || n > StartPositionCount)
        return;
    const int part = MapCells.Part[FCellX][FCellY];
    // Moves from the pressed part of the castle to its part 2. The marker goes one cell to the
    // right of that, and that cell must be the castle's part 1.
    const int px = FCellX + PartOffsetX(part, 2), py = FCellY + PartOffsetY(part, 2);
    // A castle cut since (its part 1 gone) has no cell for the marker: the position stays put.
    if (!IsCastleCell(px + 1, py) || MapCells.Part[px + 1][py] != 1)
        return;
    // The old marker for number n is cleared first, so each number stays on only one castle.
    ClearStartPosition(n);
    StartDomain[std::size_t(n)] = MapCells.Domain[px + 1][py];
    SetCellValue(CurrentMap, n, px + 1, py);
    RecomputeMapStats();
}

void Tmapform::AddTraderoute1Click(QAction* Item)
{
    ChangeTradeStop(Item->data().toInt(), true);
}

void Tmapform::RemoveTraderoute1Click(QAction* Item)
{
    ChangeTradeStop(Item->data().toInt(), false);
}

void Tmapform::ChangeTradeStop(int Trader, bool Add)
{
    const int d = PressedCounty();
    // Off the map there is no town, so nothing changes.
    if (d < 0)
        return;
    if (Add)
        mainform->AddTradeStop(d, Trader);
    else
        mainform->RemoveTradeStop(d, Trader);
    // A hidden trader window is not redrawn here.
    if (traderform->isVisible())
        traderform->Redraw();
}

void Tmapform::MapSwitchTradeorder(QAction* Item)
{
    // A null item or an item whose data is still the tag 0 yields an empty list, which the size
    // test rejects.
    const QVariantList order = Item ? Item->data().toList() : QVariantList{};
    const int d = PressedCounty();
    if (order.size() != 3 || d < 0)
        return;
    const int a = order[0].toInt(), b = order[1].toInt(), c = order[2].toInt();
    // Zeros for all three come from a town whose values are unset; writing them would change
    // nothing meaningful, so the command is ignored.
    if (a == 0 && b == 0 && c == 0)
        return;
    SetTownValues(a, b, c, d);
    // Every route is marked for recomputation, because the order decides how trader routes run
    // through the town.
    MarkAllTraderRoutesDirty();
    if (ViewMode == 2)
        mainform->RenderMap(MapScale);
}

// ---- Commands on the selection

TPoint Tmapform::SelectionStart() const
{
    // The corners are returned as stored and may be out of order; CopyToClip and p_fillblackClick
    // pass them through NormalizeRect, and the other callers get both points.
    return TPoint{FSelRect.Left, FSelRect.Top};
}

TPoint Tmapform::SelectionEnd() const
{
    return TPoint{FSelRect.Right, FSelRect.Bottom};
}

void Tmapform::p_SelectNoneClick()
{
    ClearSelection();
}

void Tmapform::p_CopyAreaClick()
{
    CopyToClip(NormalizeRect(SelectionStart(), SelectionEnd()));
    ClearSelection();
}

bool Tmapform::ClipFitsAtPressedCell() const
{
    // Below 64: a pasted area never reaches column or row 63.
    return FCellX + AreaClip.Width < MapSize && FCellY + AreaClip.Height < MapSize;
}

void Tmapform::p_PasteAreaClick()
{
    if (!ClipFitsAtPressedCell())
        return;
    {
        // The braces end the batch before RenderMap, so the full render sees every pasted cell.
        TCellBatch batch(TBatchDrawing::FullRenderFollows);
        PasteClip(FCellX, FCellY, AreaClip);
    }
    mainform->RenderMap(MapScale);
    ClearSelection();
    mapbox->update();
}

void Tmapform::RotateClick(QAction* Item)
{
    if (!ClipFitsAtPressedCell())
        return;
    ClearClip(AreaClipXform);
    // The item's tag, 1 to 5, selects the transform in the order of RotateCaptions.
    TransformClip(Item->data().toInt());
    PasteSpecialAt(AreaClipXform);
    ClearSelection();
    mapbox->update();
}

void Tmapform::FillSelection(int Kind)
{
    FillArea(Kind, SelectionStart(), SelectionEnd());
    ClearSelection();
}

void Tmapform::p_fillGreenClick()
{
    FillSelection(FillGrass);
}

void Tmapform::p_fillseaClick()
{
    FillSelection(FillSea);
}

void Tmapform::p_fillForestClick()
{
    FillSelection(FillForest);
}

void Tmapform::p_fillblackClick()
{
    const TRect r = NormalizeRect(SelectionStart(), SelectionEnd());
    // The undo snapshot is taken before any cell changes, so Undo returns to the state before the
    // fill.
    SaveUndo();
    // No object is removed first: a town or castle cut by the rectangle keeps its other cells.
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int x = r.Left; x <= r.Right; ++x)
            SetCell(CurrentMap, x, y, 0, TileSetBase, 0, 0, 0, -1, 0);
    RecomputeMapStats();
    RefreshMinimap();
    DrawBlacksmithsWhenShown();
    ClearSelection();
}

void Tmapform::p_SetRoad2Click()
{
    SetRoadLine(SelectionStart(), SelectionEnd());
    ClearSelection();
    mapbox->update();
}

void Tmapform::p_SetRoadClick()
{
    ApplyRoadTrace();
    mapbox->update();
}

void Tmapform::p_RemoveRoadsClick()
{
    {
        // As in p_PasteAreaClick, the batch closes at the brace before the full render.
        TCellBatch batch(TBatchDrawing::FullRenderFollows);
        RemoveRoadsRect(SelectionStart(), SelectionEnd());
    }
    mainform->RenderMap(MapScale);
    ClearSelection();
}

void Tmapform::SetSelectionDomain(int Domain, bool Overwrite)
{
    SetDomainRect(Domain, SelectionStart(), SelectionEnd(), Overwrite);
    RefreshMinimap();
    ClearSelection();
}

void Tmapform::p_SetDomainClick()
{
    const int county = mainform->SelectedCountyDomain();
    if (county >= 0)
        SetSelectionDomain(county, true);
}

void Tmapform::p_SetDomnooverClick()
{
    const int county = mainform->SelectedCountyDomain();
    if (county >= 0)
        SetSelectionDomain(county, false);
}

void Tmapform::p_SetNomanslandClick()
{
    // No-man's-land does not overwrite cells that already have a domain, while clearing to no
    // domain overwrites every cell.
    SetSelectionDomain(DomainNoMansLand, false);
}

void Tmapform::p_UnsetDomainClick()
{
    SetSelectionDomain(DomainNone, true);
}

// ---- Undo

void Tmapform::p_UndoClick()
{
    if (!UndoAvailable)
        return;
    std::string error;
    // On failure the message is shown, and UndoAvailable stays true so the step can be tried
    // again.
    if (!LoadMapBlock(UndoStream, error)) {
        Dialogs().Message("Undo", error);
        return;
    }
    // Only one step is kept: after it is restored, Undo is hidden until a new SaveUndo.
    UndoAvailable = false;
    UnpackMap(CurrentMap);
    // A trace describes the map before the undo: it goes, and with it its start circle.
    if (EditType == EditRoadtool || EditType == EditPathfinding)
        ClearSelection();
    else
        DropTrace();
    MarkAllTraderRoutesDirty();
    if (ViewMode == 2)
        mainform->UpdateFilteredRoute();
    mainform->RenderMap(MapScale);
    mapbox->update();
    RefreshMinimap();
}
