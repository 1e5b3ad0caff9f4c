// The Extras menu: auxiliary images of the current map.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string>

#include "BitmapFile.h"
#include "Bmp32.h"
#include "Dialogs.h"
#include "U_df.h"
#include "U_paintbox.h"
#include "U_view.h"
#include "U_vpaint.h"

// Builds the Extras menu and keeps each item in a member; "Show Palette" and "Tile View" are
// created hidden.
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

namespace {

constexpr const char* LineBreak = "\n\r";  // the questions break with LF CR
constexpr const char* ContinueQuestion = "Do you want to continue?";
constexpr const char* MaskQuestion =
    "This will overwrite the existing Minimap Domain Mask for this Map! ";

// Puts the warning Text, a line break and "Do you want to continue?" in one question; the caller
// goes on only on a true answer.
bool AskContinue(const char* Caption, const char* Text)
{
    return Dialogs().Question(Caption, std::string(Text) + LineBreak + ContinueQuestion);
}

// The bitmap the user picks for an import, Width x Height. A file that is no readable bitmap or
// has another size is refused with a message; pixels that match no palette colour (they would
// import as 0) are counted and the user may stop. False when the import must not go on.
bool OpenImportBitmap(FileDialogSpec& Dialog, const char* Caption, int Width, int Height,
                      const char* SizeMessage, QImage& Bitmap)
{
    if (!OpenBitmapFile(Dialog, Caption, Width, Height, Bitmap, SizeMessage))
        return false;
    // A bitmap where every pixel matches passes without a second question.
    const int unmatched = CountUnmatchedPixels(Bitmap, Width, Height);
    if (unmatched == 0)
        return true;
    return Dialogs().Question(Caption, std::to_string(unmatched)
                                           + " pixels of the bitmap match no palette colour at the "
                                             "current brightness and would become 0. "
                                           + LineBreak + ContinueQuestion);
}

// A Width x Height 32-bit bitmap filled by Fill, written where the user chooses.
template <typename FillBitmap>
void ExportBitmap(FileDialogSpec& Dialog, const char* Caption, int Width, int Height, FillBitmap Fill)
{
    // These settings are written into the shared dialog on each export, so SaveDialog1 keeps the
    // bitmap extension and filter afterwards.
    Dialog.defaultExt = "bmp";
    Dialog.filter = "Bitmap|*.bmp";
    QImage bitmap;
    CreateBitmap32(bitmap, Width, Height);
    // Fill draws into a bitmap of exactly Width x Height, made just before.
    Fill(bitmap);
    SaveBmp32As(Dialog, bitmap, Caption);
}

void ShowInViewer(const TMinimapImage& Image)
{
    viewform->ShowImage128(Image);
    // The zoom is set before the repaint, so the first picture the viewer shows is already at zoom
    // 2.
    viewform->FZoom = 2;
    viewform->PaintBox1->repaint();
    viewform->show();
}

} // namespace

void Tmainform::M_CreateandSetallSubmapsClick()
{
    if (!MapLoaded)
        return;
    CreateAndStoreAllSubmaps(CurrentMap);
}

void Tmainform::M_outsideCreateClick()
{
    // Because of the short-circuit, the overwrite question is asked only once a map is loaded.
    if (!MapLoaded || !AskContinue("Outside Map", "This will overwrite the existing Outside Map for this Map! "))
        return;
    // Each overwrite marks the map's extra data dirty before it changes OutsideMap, then stores
    // the result.
    MarkExtDirty(CurrentMap);
    CreateOutsideFromMap(OutsideMap);
    StoreOutside(CurrentMap);
}

void Tmainform::M_outsideExportClick()
{
    if (!MapLoaded)
        return;
    ExportBitmap(SaveDialog1, "Outside Map", OutlineWidth, OutlineHeight,
                 [](QImage& bitmap) { ExportOutsideToBitmap(bitmap, OutsideMap); });
}

void Tmainform::M_outsideImportClick()
{
    if (!MapLoaded
        || !AskContinue("Import", "This will overwrite the existing existing Outside Map for this Map! "))
        return;
    QImage bitmap;
    if (!OpenImportBitmap(OpenDialog1, "Import", OutlineWidth, OutlineHeight,
                          "Invalid bitmap size! (needs to be 65x129)", bitmap))
        return;
    // MarkExtDirty is called only after both questions and the bitmap checks have passed, so a
    // cancelled import changes nothing.
    MarkExtDirty(CurrentMap);
    ImportOutsideFromBitmap(bitmap, OutsideMap);
    StoreOutside(CurrentMap);
    // An imported outside map also rebuilds and stores the outline, the same step that
    // M_SetbasicoutlineClick runs on its own.
    CreateOutlineFromOutside(OutlineMap, OutsideMap);
    StoreOutline(CurrentMap);
}

void Tmainform::M_PaintonoutsideClick()
{
    if (!MapLoaded)
        return;
    vpaintform->show();
}

void Tmainform::M_SetbasicoutlineClick()
{
    if (!MapLoaded)
        return;
    CreateOutlineFromOutside(OutlineMap, OutsideMap);
    StoreOutline(CurrentMap);
}

void Tmainform::M_MMDommaskCreateClick()
{
    if (!MapLoaded || !AskContinue("Minimap", MaskQuestion))
        return;
    MarkExtDirty(CurrentMap);
    CreateMinimapMask(MinimapMask);
    // In this file, plane 0 stores MinimapMask and plane 1 stores EdgeMap.
    StoreMaskPlane(CurrentMap, 0);
}

void Tmainform::M_MMDommaskExportClick()
{
    if (!MapLoaded)
        return;
    ExportBitmap(SaveDialog1, "Minimap", MinimapSide, MinimapSide,
                 [](QImage& bitmap) { ExportMaskToBitmap(bitmap, MinimapMask); });
}

void Tmainform::M_MMImportClick()
{
    if (!MapLoaded || !AskContinue("Minimap", MaskQuestion))
        return;
    QImage bitmap;
    if (!OpenImportBitmap(OpenDialog1, "Minimap", MinimapSide, MinimapSide,
                          "Invalid bitmap size! (needs to be 128x128)", bitmap))
        return;
    MarkExtDirty(CurrentMap);
    ImportMaskFromBitmap(bitmap, MinimapMask);
    StoreMaskPlane(CurrentMap, 0);
    // Saying no keeps the imported mask and leaves the minimap image as it was.
    if (!Dialogs().Question("Minimap", "Create Minimap Image from Domain Mask?"))
        return;
    CreateEdgeMap(MinimapMask, EdgeMap);
    StoreMaskPlane(CurrentMap, 1);
}

void Tmainform::M_SetEdgemapClick()
{
    if (!MapLoaded)
        return;
    MarkExtDirty(CurrentMap);
    // The minimap image is rebuilt from the mask as it stands now, without a question.
    CreateEdgeMap(MinimapMask, EdgeMap);
    StoreMaskPlane(CurrentMap, 1);
}

void Tmainform::Show1Click()
{
    if (!MapLoaded)
        return;
    // This handler serves the "Minimap Domain Mask" item of the View submenu.
    ShowInViewer(MinimapMask);
}

void Tmainform::M_ViewMMImageClick()
{
    if (!MapLoaded)
        return;
    ShowInViewer(EdgeMap);
}
