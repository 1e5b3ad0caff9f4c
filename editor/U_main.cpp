/*
 * Runs the main window's life. The constructor builds the lists, edit panel and menus and fixes
 * the window's size; FormCreate then sets up the map data and installs the window as an
 * application-wide event filter. The first showing reads the settings, asks for a game directory
 * when needed and loads its mapset; a refused mapset is dropped by ForgetMapset. ActivateMap
 * checks a slot's coverage before unpacking it and refreshes the views that show it; RenderMap
 * redraws the map with the current view's overlays. Closing asks only when the images differ from
 * those last saved, then releases the map data once and quits.
 */
#include "U_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>

#include "Controls.h"
#include "FileIO.h"
#include "Guarded.h"
#include "IniFile.h"
#include "Paths.h"
#include "U_df.h"
#include "U_image.h"
#include "U_map.h"
#include "U_menuitem.h"
#include "U_minimap.h"
#include "U_nch.h"
#include "U_pal.h"
#include "U_paintbox.h"
#include "U_stat.h"
#include "Text.h"
#include "U_tilesel.h"
#include "U_trade.h"
#include "U_view.h"
#include "U_vpaint.h"

Tmainform* mainform = nullptr;

namespace {
constexpr const char* StartupCaption = "Zemmar2";
constexpr const char* PaletteFileName = "Base01.256";
constexpr const char* NoMapMessage = "No map is loaded; load a mapset to start editing.";

// The settings file beside the program, read at the first showing and written after a game
// directory is chosen.
std::string SettingsPath()
{
    return JoinPath(ProgramDirectory(), SettingsFileName);
}

} // namespace

Tmainform::Tmainform(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildLists();
    BuildEditPanel();
    LayOutClient();
    BuildFileMenu();
    BuildViewMenu();
    BuildMapHelperMenu();
    BuildCheckMenu();
    BuildExtrasMenu();
    BuildTestMenu();
    BuildInfoMenu();
    move(69, 309);
    // Fixed size: the client area plus the menu bar.
    setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
    FormCreate();
}

Tmainform::~Tmainform()
{
    // The application-wide filter is removed first, so no event reaches this window while it is
    // destroyed.
    qApp->removeEventFilter(this);
    // ModelReleased makes DoneMapData run once, whether FormClose or the destructor gets here
    // first.
    if (!ModelReleased) {
        ModelReleased = true;
        DoneMapData();
    }
}

QAction* Tmainform::AddMenuItem(QMenu* Menu, const char* Caption, THandler Handler)
{
    return ::AddMenuItem(Menu, Caption, this, Handler);
}

QAction* Tmainform::AddMenuItem(QMenu* Menu, const char* Caption, TSenderHandler Handler, int Tag)
{
    return ::AddMenuItem(Menu, Caption, this, Handler, Tag);
}

// ---- Start-up

void Tmainform::FormCreate()
{
    // Memory left allocated at the end is reported by the sanitizer build.
    InitMapData();
    ModelReleased = false;
    TraderFilter = 0;
    DialogActive = false;
    qApp->installEventFilter(this);
}

void Tmainform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Tag is 0 until FormShow sets it, so only the first show event starts loading.
    if (Tag == 0)
        RunGuarded(StartupCaption, [this] { FormShow(); });
}

void Tmainform::FormShow()
{
    if (Tag != 0)
        return;
    // Set before any dialog below, so a show event during those dialogs returns at the check
    // above.
    Tag = 1;
    const TIniFile ini(SettingsPath());
    nchform->LoadNameParts();
    std::string warning;
    const TGameSettings settings = ReadGameSettings(ini, warning);
    GameDir = settings.GameDir;
    LangFileName = settings.LangFileName;
    Pl8Dir = settings.Pl8Dir;
    if (!warning.empty())
        Dialogs().Message(StartupCaption, warning);
    if (GameDir.empty() || !DirectoryExists(GameDir))
        AskGameDirectory();
    // AskGameDirectory leaves GameDir unchanged when cancelled or refused, after queuing the close
    // with CloseSoon.
    if (!DirectoryExists(GameDir))
        return; // cancelled or refused: the window is closing
    if (Pl8Dir.empty())
        Pl8Dir = DerivedPl8Dir(GameDir);
    // A refused mapset leaves the editor open without a map; the map window is shown either way.
    if (!LoadStartupMapset())
        ForgetMapset(StartupCaption);
    mapform->show();
    mapform->raise();
}

bool Tmainform::LoadStartupMapset()
{
    std::string error;
    const std::string mapsFile = JoinPath(GameDir, MapsFileName);
    // The load steps run in order and the first failure shows its error under the start-up
    // caption; the later steps are skipped.
    auto refuse = [&error] {
        Dialogs().Message(StartupCaption, error);
        return false;
    };
    if (!LoadPalette(JoinPath(Pl8Dir, PaletteFileName), error))
        return refuse();
    if (!LoadMapsFile(mapsFile, error))
        return refuse();
    if (!LoadExtFiles(GameDir, error))
        return refuse();
    if (!LoadLangFile(GameDir, error))
        return refuse();
    if (!CheckMapsFile(MapsStream, MapSlotCount(), ResolvePath(GameDir, MapsFileName), error))
        return refuse();
    // The just-loaded images count as saved, so closing right after start-up asks nothing.
    NoteMapsetSaved();
    // ActivateMap shows its own message on failure, so none is added here.
    if (!ActivateMap(0))
        return false;
    mapbox->setCurrentRow(0);
    ctybox->SetItemIndex(0);
    return MakeGraphics(StartupCaption);
}

bool Tmainform::MakeGraphics(const char* Caption)
{
    std::string error;
    // A start-up refused at the palette left none; it comes from the game's graphics directory.
    const bool palette = PaletteLoaded || LoadPalette(JoinPath(Pl8Dir, PaletteFileName), error);
    // Letter 'a' loads the spring tile sets; on failure, error holds the palette's or the tiles'
    // message.
    if (!palette || !LoadSeasonTiles('a', error)) {
        Dialogs().Message(Caption, error);
        return false;
    }
    palform->DrawPalette();
    BuildTileSheets(TileScale);
    SetCurrentBrush(DefaultBrush);
    mapform->brushimage->hide();
    tileselectform->ShowTileset(0);
    tileselectform->SelectTile(0, TileScale);
    // Maptiles, the start's edit type, shows the tile palette; an edit type chosen before a
    // recovering "Load Mapset.." sets the panel as it does when chosen.
    if (EditType == 0)
        tileselectform->show();
    else
        rd_edittClick();
    GraphicsMade = true;
    // ActivateMap rendered before the tile sets were there: only now is the map drawn.
    if (MapLoaded) {
        RenderMap(MapScale);
        mapform->mapbox->update();
    }
    return true;
}

void Tmainform::ForgetMapset(const char* Caption)
{
    // Everything a command could switch to is emptied: the map flag, the maps stream, the language
    // data, both lists and the county names.
    MapLoaded = false;
    MapsStream.clear();
    SetLangFile(TStream{}, TLangNames{});
    mapbox->clear();
    ctybox->clear();
    CountyNames.clear();
    // ActivateMap showed the minimap of the dropped map.
    minform->hide();
    mapform->mapbox->update(); // black: the graphics are not ready without a map
    Dialogs().Message(Caption, NoMapMessage);
}

void Tmainform::AskGameDirectory()
{
    Dialogs().Message(StartupCaption, "No valid Zemmar2 directory found. Please select a directory.");
    std::string dir = QDir::currentPath().toStdString();
    if (!Dialogs().SelectDirectory(StartupCaption, dir)) {
        CloseSoon();
        return;
    }
    // A directory is accepted only when the maps file resolves inside it; the current directory
    // only starts the dialog.
    if (!FileExists(ResolvePath(dir, MapsFileName))) {
        Dialogs().Message(StartupCaption, "Not a valid Zemmar2 directory!");
        CloseSoon();
        return;
    }
    GameDir = dir;
    Pl8Dir = DerivedPl8Dir(GameDir);
    // The chosen directories are written at once; a failed write is reported, but GameDir stays
    // set for this run.
    TIniFile ini(SettingsPath());
    WriteGameSettings(ini, TGameSettings{GameDir, LangFileName, Pl8Dir});
    std::string error;
    if (!ini.UpdateFile(&error))
        Dialogs().Message(StartupCaption, error);
}

bool Tmainform::LoadLangFile(const std::string& Dir, std::string& Error)
{
    // Read and check into temporaries first: a refused file leaves the loaded one whole.
    bool fromDir = false;
    const std::string file = MapsetLangFile(Dir, fromDir);
    TStream data;
    TLangNames names;
    if (!ReadLangFile(file, data, names, Error))
        return false;
    SetLangFile(std::move(data), std::move(names));
    // LangDirty is set only when MapsetLangFile reported the file as Dir's own and Dir is not the
    // game directory.
    LangDirty = fromDir && Dir != GameDir;
    mapbox->clear();
    // The map list is rebuilt from the new MapNames, so its rows follow the loaded language file.
    mapbox->addItems(BytesToQStringList(MapNames));
    return true;
}

std::string Tmainform::SlotCoverageFault(int Slot) const
{
    const int slotCount = MapSlotCount();
    // The slot must be below both the language file's map count and MaxMapSlots; a negative slot
    // fails the same way.
    if (Slot < 0 || Slot >= slotCount || Slot >= MaxMapSlots)
        return "Map slot " + std::to_string(Slot) + " is not in the map list of the language file ("
             + std::to_string(slotCount) + " maps).";
    // MapRecordOffset(Slot + 1) is where the slot's record ends, so a stream shorter than that
    // holds only part of the record.
    if (MapsStream.size() < MapRecordOffset(Slot + 1))
        return "The maps data file holds no whole record for map slot " + std::to_string(Slot) + " ("
             + std::to_string(MapsStream.size()) + " bytes).";
    const int ext = ExtFileOfMap(Slot);
    if (ExtStreams[std::size_t(ext)].size() < std::size_t(ExtFileSize))
        return "Ext file " + ExtFileName(ext) + " holds " + std::to_string(ExtStreams[std::size_t(ext)].size())
             + " bytes, not the " + std::to_string(ExtFileSize) + " of an ext file.";
    // Each map owns CountyNamesPerMap names, so slot 2 needs at least 3 * CountyNamesPerMap of
    // them.
    if (AllCountyNames.size() < std::size_t(Slot + 1) * CountyNamesPerMap)
        return "The county names of the language file do not cover map slot " + std::to_string(Slot) + ".";
    return {};
}

bool Tmainform::ActivateMap(int Slot)
{
    const std::string fault = SlotCoverageFault(Slot);
    if (!fault.empty()) {
        Dialogs().Message("Map", fault);
        return false;
    }
    // The previous slot is kept so that a failed unpack leaves CurrentMap as it was.
    const int previous = CurrentMap;
    UndoAvailable = false;
    CurrentMap = Slot;
    if (!UnpackMap(Slot)) {
        CurrentMap = previous;
        Dialogs().Message("Map", "Map slot " + std::to_string(Slot) + " could not be unpacked.");
        return false;
    }
    FillCountyList(Slot);
    mapform->ClearSelection();
    MarkAllTraderRoutesDirty();
    if (ViewMode == 2)
        UpdateFilteredRoute();
    if (traderform->isVisible())
        traderform->Redraw();
    if (vpaintform->isVisible())
        vpaintform->PaintBox1->update();
    viewform->close();
    statform->close();
    RenderMap(MapScale);
    minform->show();
    // Every switch repaints the minimap, whoever asked for it.
    RefreshMinimap();
    return true;
}

void Tmainform::RenderMap(int Scale)
{
    ++RenderCount;
    ResizeMapBitmap(Scale);
    ClearAndDrawMap(Scale);
    // Without graphics the bitmap stays as ClearAndDrawMap left it: no overlays are drawn, and
    // mapbox is not updated from here.
    if (!GraphicsReady())
        return;
    DrawOverlays(Scale);
    if (cb_smith->isChecked())
        DrawBlacksmiths(Scale);
    // Mode 1 adds the county numbers and mode 2 the traders under TraderFilter; other modes add
    // neither.
    if (ViewMode == 1)
        DrawCountyNumbers(Scale);
    else if (ViewMode == 2)
        DrawTraders(TraderFilter, Scale);
    mapform->mapbox->update();
}

// ---- Shut-down

void Tmainform::CloseSoon()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tmainform::closeEvent(QCloseEvent* event)
{
    // A refused query ignores the event, so the window stays open and FormClose does not run.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool Tmainform::FormCloseQuery()
{
    // The question is asked only when UnsavedChanges is true; otherwise closing goes ahead at
    // once.
    return !UnsavedChanges()
        || Dialogs().Question("Close ZmEditII", "The mapset has unsaved changes. Close without saving?");
}

void Tmainform::NoteMapsetSaved()
{
    // A copy of the current images, which UnsavedChanges compares against.
    SavedImages = CopyMapsetImages();
}

bool Tmainform::UnsavedChanges() const
{
    // Without a map nothing can be saved, so nothing can be lost.
    return MapLoaded && !MapsetImagesEqual(SavedImages);
}

void Tmainform::FormClose()
{
    // Nothing is saved: FormCloseQuery has asked where something would be lost.
    if (!ModelReleased) {
        // Set before DoneMapData so that the destructor, which runs later, does not release the
        // data again.
        ModelReleased = true;
        DoneMapData();
    }
    // The main window is the program: its closing ends the event loop.
    QCoreApplication::quit();
}
