// The Extras menu: auxiliary images of the current map.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void Tmainform::BuildExtrasMenu()
{
    M_Extras = menuBar()->addMenu("Extras");
    Palette1 = AddMenuItem(M_Extras, "Show Palette", &Tmainform::Palette1Click);
    Palette1->setVisible(false);
    ileview1 = AddMenuItem(M_Extras, "Tile View", &Tmainform::ileview1Click);
    ileview1->setVisible(false);
    M_Extras->addSeparator();
    M_CreateandSetallSubmaps = AddMenuItem(M_Extras, "Create and Set all Submaps", &Tmainform::M_CreateandSetallSubmapsClick);
    M_Extras->addSeparator();
    M_Mapoutside = M_Extras->addMenu("Map of Outside Lands");
    M_outsideCreate = AddMenuItem(M_Mapoutside, "Create from Map", &Tmainform::M_outsideCreateClick);
    M_outsideExport = AddMenuItem(M_Mapoutside, "Export as Bitmap", &Tmainform::M_outsideExportClick);
    M_outsideImport = AddMenuItem(M_Mapoutside, "Import from Bitmap", &Tmainform::M_outsideImportClick);
    M_Paintonoutside = AddMenuItem(M_Extras, "Paint on Outside Map", &Tmainform::M_PaintonoutsideClick);
    M_Setbasicoutline = AddMenuItem(M_Extras, "Set Basic Outline Map from Outside Map", &Tmainform::M_SetbasicoutlineClick);
    M_Extras->addSeparator();
    M_MinimapDomainMask = M_Extras->addMenu("Minimap Domain Mask");
    M_MMDommaskCreate = AddMenuItem(M_MinimapDomainMask, "Create from Map", &Tmainform::M_MMDommaskCreateClick);
    M_MMDommaskExport = AddMenuItem(M_MinimapDomainMask, "Export as Bitmap", &Tmainform::M_MMDommaskExportClick);
    M_MMImport = AddMenuItem(M_MinimapDomainMask, "Import from Bitmap", &Tmainform::M_MMImportClick);
    M_SetEdgemap = AddMenuItem(M_Extras, "Set Minimap Image from Domain Mask", &Tmainform::M_SetEdgemapClick);
    M_ShowMinimapImage = M_Extras->addMenu("View");
    M_ViewMMDomainMask = AddMenuItem(M_ShowMinimapImage, "Minimap Domain Mask", &Tmainform::Show1Click);
    M_ViewMMImage = AddMenuItem(M_ShowMinimapImage, "Minimap Image", &Tmainform::M_ViewMMImageClick);
    M_Extras->addSeparator();
}

// TODO(test and diagnostic commands)
void Tmainform::Palette1Click() {}
void Tmainform::ileview1Click() {}
// TODO(auxiliary-image commands): the commands below.
void Tmainform::M_CreateandSetallSubmapsClick() {}
void Tmainform::M_outsideCreateClick() {}
void Tmainform::M_outsideExportClick() {}
void Tmainform::M_outsideImportClick() {}
void Tmainform::M_PaintonoutsideClick() {}
void Tmainform::M_SetbasicoutlineClick() {}
void Tmainform::M_MMDommaskCreateClick() {}
void Tmainform::M_MMDommaskExportClick() {}
void Tmainform::M_MMImportClick() {}
void Tmainform::M_SetEdgemapClick() {}
void Tmainform::Show1Click() {}
void Tmainform::M_ViewMMImageClick() {}
