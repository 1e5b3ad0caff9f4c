// The edit panel: edit type, the controls of each edit type, quick selection and the brush.
#include "U_main.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>

#include "Controls.h"
#include "U_df.h"
#include "U_bre.h"
#include "U_image.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_selectctl.h"
#include "U_statusbar.h"
#include "U_tilesel.h"

namespace {
// The controls are placed by LayOutClient.
TRadioGroup* NewRadioGroup(QWidget* Parent, const char* Caption, const QStringList& Items)
{
    // Every radio group starts with its first item selected, so each edit type has a default
    // choice before the user clicks.
    auto* group = new TRadioGroup(QString::fromLatin1(Caption), Parent);
    group->SetItems(Items);
    group->SetItemIndex(0);
    return group;
}

QCheckBox* NewCheckBox(QWidget* Parent, const char* Caption, bool Checked, bool Visible)
{
    auto* box = new QCheckBox(QString::fromLatin1(Caption), Parent);
    box->setChecked(Checked);
    box->setVisible(Visible);
    return box;
}

// A quick-selection group of buttons; each button's "Tag" property is the item it selects.
QGroupBox* NewQuickGroup(QWidget* Tab, const std::vector<std::pair<const char*, int>>& Buttons,
                         const std::function<void(QObject*)>& OnClick)
{
    // Each button i goes to row i / 3 and column i % 3 of a three-column grid. For example, the
    // sixth button (i = 5) lands in row 1, column 2.
    auto* group = new QGroupBox("Quick Selection", Tab);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(Buttons[i].first), group);
        // QuickSelClick reads this property back as the item to select.
        button->setProperty("Tag", Buttons[i].second);
        // The lambda passes its own button as the sender, so QuickSelClick can read its Tag. Using
        // the group as the context object ends the connection when the group is destroyed.
        QObject::connect(button, &QPushButton::clicked, group, [button, OnClick] { OnClick(button); });
        grid->addWidget(button, int(i / 3), int(i % 3));
    }
    // This layout is installed on the tab itself and holds only the group, with no margins, so the
    // group fills the tab page.
    auto* layout = new QGridLayout(Tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    return group;
}
} // namespace

void Tmainform::BuildEditPanel()
{
    QWidget* client = centralWidget();
    cb_smith = NewCheckBox(client, "Show Blacksmiths", false, true);
    cb_smith->setToolTip("The game places blacksmiths automatically at a position adjacent to a field "
                         "that is 'closest' to the town.");
    QObject::connect(cb_smith, &QCheckBox::clicked, this, [this] { cb_smithClick(); });

    brushpanel = new QFrame(client);
    brushpanel->setFrameShape(QFrame::Box);
    brushpanel->setStyleSheet("QFrame { background-color: navy; }");
    // A client area of 75 x 75 inside the frame: 15 pixels a brush cell. Fixed, so that the layout
    // places the panel at the size it shows.
    brushpanel->setFixedSize(75 + 2 * brushpanel->frameWidth(), 75 + 2 * brushpanel->frameWidth());
    selbrushicon = new TPaintBox(brushpanel);
    // The icon covers exactly the contents rectangle, so selbrushiconPaint's 15-pixel cells at 0,
    // 15, ... 60 fill it.
    selbrushicon->setGeometry(brushpanel->contentsRect());
    selbrushicon->OnPaint = [this](QPainter& p) { selbrushiconPaint(p); };
    selbrushicon->OnMouseDown = [this](QMouseEvent*) { selbrushiconClick(); };
    // The icon and its panel stay hidden until the Brushes edit type (case 3 of rd_edittClick)
    // shows them.
    selbrushicon->hide();
    brushpanel->hide();

    rd_editt = NewRadioGroup(client, "Edittype",
                             {"Maptiles", "Domains", "Select/Area", "Brushes", "Paste Special", "Roadtool",
                              "Pathfinding"});
    // The controls of the edit types share one place in the right column.
    rd_editor = NewRadioGroup(client, "Tileset", {"Base", "Roads", "Mountains", "Buildings"});
    rd_selsub = NewRadioGroup(client, "Selecttype", {"Rectangle", "Line"});
    rd_selsub->hide();
    rd_brushfill = NewRadioGroup(client, "Brushfill",
                                 {"Sea", "Grassland", "Forest", "Road", "Field", "Domain (overwrite)",
                                  "Domain (no overw.)"});
    rd_brushfill->hide();
    rd_paste = NewRadioGroup(client, "Paste Options",
                             {QString::fromUtf8("None"), QString::fromUtf8("Rotate 90\u00B0"),
                              QString::fromUtf8("Rotate 180\u00B0"), QString::fromUtf8("Rotate 270\u00B0"),
                              "Mirror X-Axis", "Mirror Y-Axis"});
    rd_paste->hide();
    rd_editt->OnClick = [this] { rd_edittClick(); };
    rd_editor->OnClick = [this] { rd_editorClick(); };
    rd_selsub->OnClick = [this] { rd_selsubClick(); };
    rd_brushfill->OnClick = [this] { rd_brushfillClick(); };
    rd_paste->OnClick = [this] { rd_pasteClick(); };

    // Only cb_dist starts visible. cb_ovsea, cb_seldist and cb_roadstretch appear only when their
    // edit type is chosen.
    cb_ovsea = NewCheckBox(client, "Overwrite Sea?", false, false);
    cb_seldist = NewCheckBox(client, "Show Distance", true, false);
    cb_dist = NewCheckBox(client, "Show Closest Towns", false, true);
    cb_roadstretch = NewCheckBox(client, "Prefer straighter roads", false, false);
    QObject::connect(cb_dist, &QCheckBox::clicked, this, [this] { cb_distClick(); });
    QObject::connect(cb_seldist, &QCheckBox::clicked, this, [this] { cb_seldistClick(); });
    QObject::connect(cb_roadstretch, &QCheckBox::clicked, this, [this] { cb_roadstretchClick(); });
    bt_setroad = new QPushButton("Set Road", client);
    bt_setroad->hide();
    QObject::connect(bt_setroad, &QPushButton::clicked, this, [this] { bt_setroadClick(); });

    quickcontrol = new QTabWidget(client);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    quickcontrol->addTab(TabSheet1, "Building");
    quickcontrol->addTab(TabSheet2, "Mountain");
    const auto onQuick = [this](QObject* sender) { QuickSelClick(sender); };
    // Each button's tag is the tile index that QuickSelect passes to SelectTile. The mountain tags
    // jump from 4 to 6.
    grp_qbuild = NewQuickGroup(TabSheet1,
                               {{"Quarry", 0}, {"Lumber", 1}, {"Mine", 2}, {"Village", 3}, {"Town", 4}, {"Castle", 5}},
                               onQuick);
    grp_mtns = NewQuickGroup(TabSheet2,
                             {{"2x2 I", 0}, {"2x2 II", 1}, {"2x2 III", 2}, {"2x2 IV", 3}, {"2x2 V", 4}, {"3x3", 6}},
                             onQuick);
    quickcontrol->setCurrentIndex(0);

    StatusBar1 = new TStatusBar({60, 60, 150}, client);
}

// Keeps the mask, repaints the icon and hands the same mask to the map form, so the icon and the
// map brush always agree.
void Tmainform::SetCurrentBrush(TBrushMask Mask)
{
    CurBrush = Mask;
    selbrushicon->update();
    mapform->SetBrush(CurBrush, MapScale);
}

// The mask holds 25 entries in column-major order, with index column * 5 + row. For example, entry
// 7 is column 1, row 2, drawn at x 15, y 30. Only entries equal to 1 are painted black; every
// other value stays white.
void Tmainform::selbrushiconPaint(QPainter& Canvas)
{
    // Nothing is drawn before the graphics are ready or while the icon is hidden.
    if (!GraphicsReady() || !selbrushicon->isVisible())
        return;
    Canvas.fillRect(selbrushicon->rect(), Qt::white);
    for (int row = 0; row <= 4; ++row)
        for (int column = 0; column <= 4; ++column)
            if (CurBrush[std::size_t(column * 5 + row)] == 1)
                Canvas.fillRect(column * 15, row * 15, 15, 15, Qt::black);
}

int Tmainform::SelectedCountyDomain() const
{
    // A row that is merely current (focus alone makes row 0 current) is no choice.
    const int row = SelectedCountyRow();
    // Rows 0 to CountyCount inclusive are accepted; -1 means that no county was chosen.
    if (row < 0 || row > CountyCount)
        return -1;
    return DomainOfRow(row);
}

// Hides every control that belongs to a single edit type, resets the paste option, and clears the
// area clip and the map selection. rd_edittClick and QuickSelect both start from here, so each one
// then shows only what its own type needs.
void Tmainform::ResetEditPanel()
{
    SetOverlayVisible(false);
    mapform->overimage->hide();
    rd_editor->hide();
    rd_selsub->hide();
    mapform->brushimage->hide();
    rd_brushfill->hide();
    // It shares its place with the check boxes of the other edit types.
    cb_ovsea->hide();
    selbrushicon->hide();
    brushpanel->hide();
    rd_paste->hide();
    cb_dist->hide();
    tileselectform->hide();
    // Setting the paste option back to 0 ("None") means the next Paste Special starts
    // untransformed; rd_pasteClick ignores option 0.
    rd_paste->SetItemIndex(0);
    cb_seldist->hide();
    bt_setroad->hide();
    cb_roadstretch->hide();
    ClearClip(AreaClipXform);
    mapform->ClearSelection();
}

void Tmainform::rd_edittClick()
{
    ResetEditPanel();
    EditType = rd_editt->ItemIndex();
    switch (EditType) {
    case 0:
        // The closest-towns overlay appears only when the Town building is the selected tile and
        // "Show Closest Towns" is checked.
        SetOverlayVisible(TownPicked() && cb_dist->isChecked());
        tileselectform->SelectTile(SelectedTile, TileScale);
        ShowTilePalette();
        break;
    case 1: {
        SetOverlayVisible(false);
        const int county = SelectedCountyDomain();
        // With no county chosen, the cursor label falls back to DomainNone instead of the -1 from
        // SelectedCountyDomain.
        mapform->SetCursorDomainLabel(county < 0 ? DomainNone : county, MapScale);
        break;
    }
    case 2:
        cb_seldist->show();
        update();
        break;
    case 3:
        rd_brushfill->show();
        // The sea-overwrite box belongs only to the two domain fills, items 5 and 6; the same rule
        // appears in rd_brushfillClick.
        cb_ovsea->setVisible(rd_brushfill->ItemIndex() == 5 || rd_brushfill->ItemIndex() == 6);
        selbrushicon->show();
        brushpanel->show();
        mapform->brushimage->show();
        break;
    case 4:
        rd_paste->show();
        // The overlay is shown only when there is a valid clip to paste.
        SetOverlayVisible(mapform->PasteSpecialClip().Valid);
        break;
    case 5:
        bt_setroad->show();
        cb_roadstretch->show();
        break;
    // The Select/Area line choice and Pathfinding (index 6) show nothing beyond what the reset
    // left.
    default:
        break;
    }
}

void Tmainform::QuickSelectBuilding(int Item)
{
    QuickSelect(PlaceKindBuildings, Item);
    if (TownPicked() && cb_dist->isChecked()) {
        // FShowClosest is set before the overlay is shown, so the overlay paints the closest towns
        // on its first update.
        mapform->FShowClosest = true;
        SetOverlayVisible(true);
        mapform->mapbox->update();
    } else {
        SetOverlayVisible(false);
    }
    ShowTilePalette();
}

void Tmainform::QuickSelectMountain(int Item)
{
    QuickSelect(PlaceKindMountains, Item);
    SetOverlayVisible(false);
    ShowTilePalette();
}

// Switches to the Maptiles edit type and sets EditType directly. Group picks the tileset in
// rd_editor, and Item picks the tile in it.
void Tmainform::QuickSelect(int Group, int Item)
{
    ResetEditPanel();
    rd_editt->SetItemIndex(0);
    EditType = rd_editt->ItemIndex();
    rd_editor->SetItemIndex(Group);
    tileselectform->SelectTile(Item, TileScale);
}

bool Tmainform::TownPicked() const
{
    // True only when the buildings tileset is active and its selected tile is the town.
    return tileselectform->FTileset == PlaceKindBuildings && SelectedTile == PlaceTown;
}

void Tmainform::ShowTilePalette()
{
    tileselectform->show();
    rd_editor->show();
}

void Tmainform::SetOverlayVisible(bool Visible)
{
    Tselectcontrol* overlay = mapform->FSelectCtl;
    // Before the map form has a selection control, the call does nothing.
    if (!overlay)
        return;
    overlay->setVisible(Visible);
    if (Visible)
        overlay->update();
}

void Tmainform::rd_editorClick()
{
    // Changing tileset always selects that tileset's tile 0.
    tileselectform->ShowTileset(rd_editor->ItemIndex());
    tileselectform->SelectTile(0, TileScale);
}

void Tmainform::rd_selsubClick()
{
    SelectType = rd_selsub->ItemIndex();
}

void Tmainform::rd_brushfillClick()
{
    const int fill = rd_brushfill->ItemIndex();
    mapform->FBrushFill = fill;
    cb_ovsea->setVisible(fill == 5 || fill == 6);
}

void Tmainform::rd_pasteClick()
{
    const int option = rd_paste->ItemIndex();
    // "None" or a missing area clip leaves things as they are. Otherwise the last transformed clip
    // is cleared before the new rotation or mirror is made, so transforms never stack.
    if (option <= 0 || !AreaClip.Valid)
        return;
    ClearClip(AreaClipXform);
    TransformClip(option);
}

void Tmainform::cb_distClick()
{
    // The overlay is shown in both states; FShowClosest alone decides whether it draws the closest
    // towns.
    mapform->FShowClosest = cb_dist->isChecked();
    SetOverlayVisible(true);
}

void Tmainform::cb_seldistClick()
{
    if (mapform->FSelectCtl)
        mapform->FSelectCtl->update();
}

void Tmainform::cb_roadstretchClick()
{
    mapform->RecalcRoadPath();
}

void Tmainform::bt_setroadClick()
{
    // The map is repainted only when ApplyRoadTrace reports true.
    if (mapform->ApplyRoadTrace())
        mapform->mapbox->update();
}

void Tmainform::QuickSelClick(QObject* Sender)
{
    auto* button = qobject_cast<QPushButton*>(Sender);
    if (!button)
        return;
    const int item = button->property("Tag").toInt();
    // Tab 0 is "Building" and tab 1 is "Mountain"; the same tag means a different tile on each
    // tab.
    if (quickcontrol->currentIndex() == 0)
        QuickSelectBuilding(item);
    else if (quickcontrol->currentIndex() == 1)
        QuickSelectMountain(item);
}

void Tmainform::selbrushiconClick()
{
    // Showing, raising and activating the window brings the brush editor to the front even when it
    // is already open.
    breditform->show();
    breditform->raise();
    breditform->activateWindow();
}
