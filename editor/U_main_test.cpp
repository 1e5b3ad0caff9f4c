// The hidden Test menu and the two hidden Extras items: developer tools.
#include "U_main.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "Bmp32.h"
#include "Dialogs.h"
#include "U_df.h"
#include "U_paintbox.h"
#include "U_pal.h"
#include "U_tile.h"
#include "U_vert.h"

// The menu's items are built in display order, and four of them are hidden one by one.
// Palette1Click and ileview1Click are not hooked up here.
void Tmainform::BuildTestMenu()
{
    est1 = menuBar()->addMenu("Test");
    CreateandsaveTestmap1 = AddMenuItem(est1, "Create and save Testmap", &Tmainform::CreateandsaveTestmap1Click);
    CreateVertmap1 = AddMenuItem(est1, "Create Vertmap", &Tmainform::CreateVertmap1Click);
    CreateVertmap1->setVisible(false);
    CreateVDommap1 = AddMenuItem(est1, "Create VDommap", &Tmainform::CreateVDommap1Click);
    CreateVDommap1->setVisible(false);
    Vertmap1 = AddMenuItem(est1, "Vertmap", &Tmainform::Vertmap1Click);
    Dommap1 = AddMenuItem(est1, "Dommap", &Tmainform::Dommap1Click);
    Edgemap1 = AddMenuItem(est1, "Edgemap", &Tmainform::Edgemap1Click);
    Ctynames1 = AddMenuItem(est1, "NameLength", &Tmainform::Ctynames1Click);
    raders1 = AddMenuItem(est1, "Traders?", &Tmainform::raders1Click);
    Route1 = AddMenuItem(est1, "Route", &Tmainform::Route1Click);
    AIPredictor1 = AddMenuItem(est1, "AI Preferences (experimental)", &Tmainform::AIPredictor1Click);
    AIPredictor1->setVisible(false);
    est1->addSeparator();
    ViewDommap1 = AddMenuItem(est1, "View Dommap", &Tmainform::ViewDommap1Click);
    viewEdgemap1 = AddMenuItem(est1, "view Edgemap", &Tmainform::viewEdgemap1Click);
    ViewDom641 = AddMenuItem(est1, "View Dom64", &Tmainform::ViewDom641Click);
    est1->addSeparator();
    Recreate1 = AddMenuItem(est1, "Recreate Extstream", &Tmainform::Recreate1Click);
    RefillExtstream64fromMap1 = AddMenuItem(est1, "Refill Extstream 64 from Map", &Tmainform::RefillExtstream64fromMap1Click);
    SetHeader1 = AddMenuItem(est1, "Set Header", &Tmainform::SetHeader1Click);
    est1->addSeparator();
    Borderlengths1 = AddMenuItem(est1, "Border Stats", &Tmainform::Borderlengths1Click);
    // Hiding the menu's own action takes the whole Test menu off the menu bar, including the items
    // left visible above.
    est1->menuAction()->setVisible(false);
}

namespace {
// One of the Test window's views drawn, the window shown modeless and repainted.
void ShowTestView(void (Tvertform::*Draw)())
{
    (vertform->*Draw)();
    // Show before repaint: the window opens modeless, and the repaint then puts what Draw has just
    // produced onto its box at once, not on the next event pass.
    vertform->show();
    vertform->PaintBox1->repaint();
}
} // namespace

// The save dialog keeps the extension and filter of whichever command used it last.
void Tmainform::CreateandsaveTestmap1Click()
{
    QImage picture;
    // The test picture is always 128 x 128 pixels, whatever MapSize is.
    CreateBitmap32(picture, 128, 128);
    DrawTestMap(picture);
    SaveBmp32As(SaveDialog1, picture, "Testmap");
}

// The picture is drawn even when the dialog is then cancelled.
void Tmainform::CreateVertmap1Click()
{
    // DrawTerrainTest draws into the shared TestBitmap, and the save then writes that same image.
    DrawTerrainTest();
    SaveBmp32As(SaveDialog1, TestBitmap, "Vertmap");
}

void Tmainform::CreateVDommap1Click()
{
    // Like the Vertmap command, but the picture comes from DrawDomainTest.
    DrawDomainTest();
    SaveBmp32As(SaveDialog1, TestBitmap, "VDommap");
}

void Tmainform::Vertmap1Click()
{
    ShowTestView(&Tvertform::DrawVertMap);
}

void Tmainform::Dommap1Click()
{
    ShowTestView(&Tvertform::DrawDomMap);
}

void Tmainform::Edgemap1Click()
{
    ShowTestView(&Tvertform::DrawEdgeMap);
}

void Tmainform::Ctynames1Click()
{
    // The longest county name is measured in bytes, since it is the size of a std::string.
    std::size_t county = 0;
    for (const std::string& name : AllCountyNames)
        county = std::max(county, name.size());
    // The longest entry of the map list is measured in QString UTF-16 units, so the two numbers
    // may count differently for non-ASCII names.
    qsizetype map = 0;
    for (int i = 0; i < mapbox->count(); ++i)
        map = std::max(map, mapbox->item(i)->text().size());
    // Both maxima are shown as one line separated by a space, for example "18 12".
    Dialogs().Message("Ctynames", std::to_string(county) + " " + std::to_string(map));
}

void Tmainform::Palette1Click()
{
    palform->show();
    palform->palimage->repaint();
}

void Tmainform::ileview1Click()
{
    tileform->show();
}

// These four do nothing by design.
void Tmainform::raders1Click() {}
void Tmainform::Route1Click() {}
void Tmainform::AIPredictor1Click() {}
void Tmainform::Borderlengths1Click() {}
