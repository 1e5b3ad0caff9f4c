// The Map Helper menu: whole-map operations and the generators.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

// TODO(map helpers): the commands below.
void Tmainform::M_CreateCliffsClick() {}
void Tmainform::M_SetBordertilesClick() {}
void Tmainform::M_RecalcRoadsClick() {}
void Tmainform::M_BlackWithGreenClick() {}
void Tmainform::M_BlackWithSeaClick() {}
void Tmainform::M_AllWithGreenClick() {}
void Tmainform::M_AllWithSeaClick() {}
void Tmainform::M_SetLandwithoutDomainClick() {}
void Tmainform::ShiftMap1Click(QAction*) {}
void Tmainform::ExportDomainmap64Palette1Click() {}
void Tmainform::GeneratefromDomainmap641Click() {}
void Tmainform::GeneratefromBitmap1281Click() {}
// TODO(trade-route window): SetMode(1, 1) and show.
void Tmainform::M_TraderoutesClick() {}
