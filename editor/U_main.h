#pragma once
// The main window: the editor's spine (start-up, settings, mapset load, map activation, full
// redraw, key forwarding, shut-down), the map and county lists, the edit panel and the menus.
// The menu commands are members defined by menu in U_main_<menu>.cpp.

#include <QMainWindow>

#include <array>
#include <string>

#include "Dialogs.h"
#include "U_df_savedimages.h"
#include "U_df_settings.h"
#include "U_maptypes.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QPushButton;
class QTabWidget;
class TOwnerDrawListBox;
class TPaintBox;
class TRadioGroup;
struct TSingleMap;
class TStatusBar;

using TBrushMask = std::array<int, 25>;
// The start-up brush: the centre cell alone.
constexpr TBrushMask DefaultBrush{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The county list's rows as designed, and the rows it shows: no man's land and counties 1..16.
constexpr int CountyRowHeight = 13, ShownCountyRows = 17;

// The settings file beside the program.

class Tmainform : public QMainWindow {
public:
    explicit Tmainform(QWidget* parent = nullptr);
    ~Tmainform() override;

    // ---- Own fields
    TBrushMask CurBrush{};
    bool DialogActive = false; // name or "Town Values" dialog open: no key forwarding
    int Tag = 0;               // 1 after the first showing

    // ---- Lists (map list and county list)
    QLabel* Label1 = nullptr; // "Maplist (Kingdoms)"
    QLabel* Label2 = nullptr; // "Domains in Map"
    QListWidget* mapbox = nullptr;
    TOwnerDrawListBox* ctybox = nullptr;
    QMenu* PopupMenu1 = nullptr; // shared by both lists
    QAction* p_changename = nullptr;
    QMenu* p_Startposition = nullptr;
    QMenu* SwitchTraderOrder1 = nullptr;
    QAction* SetTownvalues1 = nullptr;
    QAction* p_SwitchDomainNr = nullptr;

    // ---- Edit panel
    TRadioGroup* rd_editt = nullptr;
    TRadioGroup* rd_editor = nullptr;
    TRadioGroup* rd_selsub = nullptr;
    TRadioGroup* rd_brushfill = nullptr;
    TRadioGroup* rd_paste = nullptr;
    QCheckBox* cb_ovsea = nullptr;
    QCheckBox* cb_seldist = nullptr;
    QCheckBox* cb_dist = nullptr;
    QCheckBox* cb_roadstretch = nullptr;
    QCheckBox* cb_smith = nullptr; // "Show Blacksmiths"
    QPushButton* bt_setroad = nullptr;
    QFrame* brushpanel = nullptr;
    TPaintBox* selbrushicon = nullptr;
    QTabWidget* quickcontrol = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QGroupBox* grp_qbuild = nullptr;
    QGroupBox* grp_mtns = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    // ---- Shared file dialogs (each command sets extension and filter before use)
    FileDialogSpec OpenDialog1, SaveDialog1, OpenpalDialog;

    // ---- Menus
    QMenu *m_File = nullptr, *M_View = nullptr, *M_MapHelper = nullptr, *M_Check = nullptr,
          *M_Extras = nullptr, *est1 = nullptr, *About1 = nullptr;
    // File
    QAction *M_LoadSingleMap = nullptr, *M_SaveSingleMap = nullptr, *M_SaveSnapshot = nullptr,
            *M_LoadLastSnapshot = nullptr, *M_LoadMapset = nullptr, *M_SaveMapset = nullptr,
            *M_ResetCurrentMapNew = nullptr, *M_LoadPalette = nullptr, *M_SaveBMP = nullptr,
            *M_ExportMapstats = nullptr;
    // View
    QAction *M_Refresh = nullptr, *M_Map = nullptr, *M_Domain = nullptr;
    QMenu* M_Traders = nullptr;
    QAction *M_Tradersall = nullptr, *M_T1 = nullptr, *M_T2 = nullptr, *M_T3 = nullptr,
            *M_T4 = nullptr, *M_T5 = nullptr, *M_T6 = nullptr;
    QAction *M_TradersAsLines = nullptr, *M_TradersAsNumbers = nullptr;
    QMenu *M_MapSize = nullptr, *M_TilesetSize = nullptr, *M_Season = nullptr, *M_Palette = nullptr;
    QAction *x11 = nullptr, *x21 = nullptr, *x12 = nullptr, *N2001 = nullptr;
    QAction *M_Spring = nullptr, *M_Summer = nullptr, *M_Autumn = nullptr, *M_Winter = nullptr;
    QAction *M_PalBright = nullptr, *M_PalDark = nullptr;
    // Map Helper
    QAction *M_CreateCliffs = nullptr, *M_SetBordertiles = nullptr, *M_RecalcRoads = nullptr;
    QMenu *M_FillBlack = nullptr, *M_FillAll = nullptr, *M_ShiftMap = nullptr, *M_CreateFromBmp = nullptr;
    QAction *M_BlackWithGreen = nullptr, *M_BlackWithSea = nullptr, *M_AllWithGreen = nullptr,
            *M_AllWithSea = nullptr, *M_SetLandwithoutDomain = nullptr;
    QAction *X1 = nullptr, *X2 = nullptr, *Y1 = nullptr, *Y2 = nullptr;
    QAction *ExportDomainmap64Palette1 = nullptr, *GeneratefromDomainmap641 = nullptr,
            *GeneratefromBitmap1281 = nullptr, *M_Traderoutes = nullptr;
    // Check
    QAction *M_CheckMapforerrors = nullptr, *M_CheckPathfinding = nullptr,
            *M_CheckMapforClipping = nullptr, *M_AI = nullptr, *M_climate = nullptr;
    QMenu *M_Statistics = nullptr, *M_Lists = nullptr, *M_Pathfinding = nullptr;
    QAction *M_StatTraders = nullptr, *M_StatTowntoTown = nullptr;
    QAction *Counties1 = nullptr, *ownvals1 = nullptr, *raders2 = nullptr, *owndistances1 = nullptr,
            *raderoute1 = nullptr, *AdjDoms1 = nullptr, *Roadside1 = nullptr, *Blacksmiths1 = nullptr;
    QAction *MoveMatrix1 = nullptr, *DistMatrix1 = nullptr, *ShrtPath1 = nullptr,
            *ownAdjroadpos1 = nullptr, *RoadMoveMatrix1 = nullptr, *RDistM1 = nullptr;
    // Extras
    QAction *Palette1 = nullptr, *ileview1 = nullptr, *M_CreateandSetallSubmaps = nullptr;
    QMenu *M_Mapoutside = nullptr, *M_MinimapDomainMask = nullptr, *M_ShowMinimapImage = nullptr;
    QAction *M_outsideCreate = nullptr, *M_outsideExport = nullptr, *M_outsideImport = nullptr,
            *M_Paintonoutside = nullptr, *M_Setbasicoutline = nullptr;
    QAction *M_MMDommaskCreate = nullptr, *M_MMDommaskExport = nullptr, *M_MMImport = nullptr,
            *M_SetEdgemap = nullptr, *M_ViewMMDomainMask = nullptr, *M_ViewMMImage = nullptr;
    // Test
    QAction *CreateandsaveTestmap1 = nullptr, *CreateVertmap1 = nullptr, *CreateVDommap1 = nullptr,
            *Vertmap1 = nullptr, *Dommap1 = nullptr, *Edgemap1 = nullptr, *Ctynames1 = nullptr,
            *raders1 = nullptr, *Route1 = nullptr, *AIPredictor1 = nullptr, *ViewDommap1 = nullptr,
            *viewEdgemap1 = nullptr, *ViewDom641 = nullptr, *Recreate1 = nullptr,
            *RefillExtstream64fromMap1 = nullptr, *SetHeader1 = nullptr, *Borderlengths1 = nullptr;
    // Info
    QAction* About2 = nullptr;

    // ---- Start-up, settings, map activation, shut-down
    void FormCreate();
    void FormShow();
    // Asks for the game directory and writes the settings file; closes the window on failure.
    void AskGameDirectory();
    // The language file of Dir (else of the game directory) into LangStream and the name lists,
    // all or nothing; false with a sentence naming the file and the fault.
    bool LoadLangFile(const std::string& Dir, std::string& Error);
    // Makes Slot current and refreshes every view of it. A slot that the maps data file, the ext
    // files or the name lists do not cover is refused with a message; false then.
    bool ActivateMap(int Slot);
    // Empty when the loaded mapset covers Slot, else a sentence saying which file does not.
    std::string SlotCoverageFault(int Slot) const;
    void RenderMap(int Scale);
    int RenderCount = 0; // RenderMap calls so far; tests read it
    // Key is a Qt key code; Handled tells whether it was taken from the focused control.
    void FormShortCut(int Key, bool& Handled);
    void ForwardKeyToMap(int Key);
    // Closing with unsaved changes asks first; false (No) keeps the editor open as it was.
    bool FormCloseQuery();
    void FormClose();
    // The loaded mapset's images are the ones last loaded or written by "Save Mapset...".
    void NoteMapsetSaved();
    // A mapset is loaded and its images differ from those last loaded or saved.
    bool UnsavedChanges() const;

    // ---- Views, zoom, seasons and tile sheets
    void SetTileZoom(int z);
    bool LoadSeasonTiles(char Letter, std::string& Error);
    void BuildTileSheet(int First, int Last, const TTileSet& TileSet, QImage& Sheet, int Scale, int Columns);
    void BuildMountainSheet(int Scale, QImage& Sheet);
    void BuildBuildingSheet(int Scale, QImage& Sheet);
    void RebuildTileSheets();
    void DrawCountyNumbers(int Scale);
    void UncheckTraderItems();
    // "Map" or "Domain": the view Mode with Item checked, rendered; nothing when already checked.
    void ChoosePlainView(QAction* Item, int Mode);
    // The four tile-palette sheets from the current tile sets at Scale.
    void BuildTileSheets(int Scale);
    // Shared steps of the View commands: "As Lines"/"As Numbers", "Map Size", "Bright"/"Dark".
    void SetTradersAsNumbers(QAction* Item, int AsNumbers);
    void SetMapScale(int Scale);
    void SetPaletteBrightness(QAction* Item, int Scheme, double Factor);
    // ---- Traders view
    void DrawTraders(int Filter, int Scale);
    // Trader numbers of every town cell (Filter 0) or of trader Filter, as the cell writers draw them.
    void DrawBuildingTraders(int Filter, int Scale);
    void UpdateFilteredRoute();
    // Trade stops of the town of county Domain: add or remove Trader (1..6), with the slot
    // rules' messages; a full town may drop one of its traders through the route picker.
    void AddTradeStop(int Domain, int Trader);
    void RemoveTradeStop(int Domain, int Trader);
    // In the Traders view: the shown trader's route when marked for rebuilding, and the picture.
    void RefreshTraderView();

    // ---- Edit panel
    void SetCurrentBrush(TBrushMask Mask);
    void ResetEditPanel();
    void QuickSelectBuilding(int Item);
    void QuickSelectMountain(int Item);
    void rd_edittClick();
    void rd_editorClick();
    void rd_selsubClick();
    void rd_brushfillClick();
    void rd_pasteClick();
    void cb_distClick();
    void cb_seldistClick();
    void cb_roadstretchClick();
    void bt_setroadClick();
    void QuickSelClick(QObject* Sender);
    void selbrushiconClick();
    void selbrushiconPaint(QPainter& Canvas);
    // The county of the county list's selected row (row 0: no man's land, 32); -1 without a row.
    int SelectedCountyDomain() const;

    // ---- Map list and county list
    void mapboxClick();
    void ctyboxClick();
    void ctyboxDblClick();
    void ctyboxDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected);
    // The right button selects the row under the pointer (none below the last row).
    void ctyboxMouseDown(Qt::MouseButton Button, int X, int Y);
    // The selected row of the county list, -1 when none: a row that is merely current is no choice.
    int SelectedCountyRow() const;
    int PopupTag = 0; // the list the popup opened on: 5 county list, 15 map list
    void PopupMenu1Popup();
    void p_changenameClick();
    void Startposition1Click(QAction* Sender);
    void SwitchTraderClick(QAction* Sender);
    void SetTownvalues1Click();
    void p_SwitchDomainNrClick();
    void FillCountyList(int Map);
    void SetTraderOrderCaptions();
    // The popup of a list (tag 5 or 15) at the screen point Global.
    void OpenListPopup(int ListTag, QPoint Global);

    // ---- File menu
    void M_LoadSingleMapClick();
    void M_SaveSingleMapClick();
    void M_SaveSnapshotClick();
    void M_LoadLastSnapshotClick();
    void M_LoadMapsetClick();
    void M_SaveMapsetClick();
    void M_ResetCurrentMapNewClick();
    void M_LoadPaletteClick();
    void M_SaveBMPClick();
    void M_ExportMapstatsClick();
    // The mapset of Dir replaces the loaded one only when all of it passed its checks; false
    // (message shown, nothing changed) otherwise. The first mapset after a refused start-up also
    // makes the graphics; when they cannot be made it is dropped again (no map, as before).
    bool LoadMapset(const std::string& Dir);
    // The names of a checked single-map file onto the current slot: the map list's selected item,
    // entries 100 and 99, the county names. False with nothing changed when the language image
    // refuses them.
    bool ReadMapNames(const TSingleMap& Map, std::string& Error);
    // ---- View menu
    void M_RefreshClick();
    void M_MapClick();
    void M_DomainClick();
    void raders3Click(QAction* Sender);
    void M_TradersAsLinesClick();
    void M_TradersAsNumbersClick();
    void x11Click();
    void x21Click();
    void x12Click();
    void N2001Click();
    void TilesetClick(QAction* Sender);
    void M_PalBrightClick();
    void M_PalDarkClick();
    void cb_smithClick();
    // ---- Map Helper menu
    void M_CreateCliffsClick();
    void M_SetBordertilesClick();
    void M_RecalcRoadsClick();
    void M_BlackWithGreenClick();
    void M_BlackWithSeaClick();
    void M_AllWithGreenClick();
    void M_AllWithSeaClick();
    void M_SetLandwithoutDomainClick();
    void ShiftMap1Click(QAction* Sender);
    void ExportDomainmap64Palette1Click();
    void GeneratefromDomainmap641Click();
    void GeneratefromBitmap1281Click();
    void M_TraderoutesClick();
    // ---- Check menu
    void M_CheckMapforerrorsClick();
    void M_CheckPathfindingClick();
    void M_CheckMapforClippingClick();
    void M_AIClick();
    void M_climateClick();
    void M_StatTradersClick();
    void M_StatTowntoTownClick();
    void Counties1Click();
    void ownvals1Click();
    void raders2Click();
    void owndistances1Click();
    void raderoute1Click();
    void AdjDoms1Click();
    void Roadside1Click();
    void Blacksmiths1Click();
    void MoveMatrix1Click();
    void DistMatrix1Click();
    void ShrtPath1Click();
    void ownAdjroadpos1Click();
    void RoadMoveMatrix1Click();
    void RDistM1Click();
    // MoveMatrix or DistMatrix written cell by cell onto MapBitmap at Scale (1 or 2), shown at once.
    void ShowMoveMatrix(int Scale);
    void ShowDistMatrix(int Scale);
    // ---- Extras menu
    void Palette1Click();
    void ileview1Click();
    void M_CreateandSetallSubmapsClick();
    void M_outsideCreateClick();
    void M_outsideExportClick();
    void M_outsideImportClick();
    void M_PaintonoutsideClick();
    void M_SetbasicoutlineClick();
    void M_MMDommaskCreateClick();
    void M_MMDommaskExportClick();
    void M_MMImportClick();
    void M_SetEdgemapClick();
    void Show1Click();
    void M_ViewMMImageClick();
    // ---- Test menu
    void CreateandsaveTestmap1Click();
    void CreateVertmap1Click();
    void CreateVDommap1Click();
    void Vertmap1Click();
    void Dommap1Click();
    void Edgemap1Click();
    void Ctynames1Click();
    void raders1Click();
    void Route1Click();
    void AIPredictor1Click();
    void ViewDommap1Click();
    void viewEdgemap1Click();
    void ViewDom641Click();
    void Recreate1Click();
    void RefillExtstream64fromMap1Click();
    void SetHeader1Click();
    void Borderlengths1Click();
    // ---- Info menu
    void About2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Every key press of the editor's windows passes here first (installed on the application).
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    using THandler = void (Tmainform::*)();
    using TSenderHandler = void (Tmainform::*)(QAction*);
    // A menu item bound to its handler; every command runs guarded, so no exception escapes.
    QAction* AddMenuItem(QMenu* Menu, const char* Caption, THandler Handler);
    QAction* AddMenuItem(QMenu* Menu, const char* Caption, TSenderHandler Handler, int Tag);

    void BuildLists();
    void BuildEditPanel();
    // Places the lists and the edit panel and sizes the client area: the designed places, each
    // control grown to what its caption needs at the window's font and the rest moved along.
    void LayOutClient();
    // Edit panel: the quick selection's common steps, the town test, the tile palette with its
    // group radio, and the map window's overlay shown or hidden.
    void QuickSelect(int Group, int Item);
    bool TownPicked() const;
    void ShowTilePalette();
    void SetOverlayVisible(bool Visible);
    void BuildFileMenu();
    void BuildViewMenu();
    void BuildMapHelperMenu();
    void BuildCheckMenu();
    void BuildExtrasMenu();
    void BuildTestMenu();
    void BuildInfoMenu();
    // The mapset of the game directory at the first showing; false (message shown) when it
    // cannot be loaded.
    bool LoadStartupMapset();
    // Made once, by the first mapset that loads (at start-up or by "Load Mapset.." after a refused
    // start-up): spring tile sets, palette window, tile-palette sheets, default brush, tile
    // palette; then the map drawn. False (message under Caption) when the tile sets or the
    // palette do not load; nothing is made then.
    bool MakeGraphics(const char* Caption);
    // After a failed mapset load without graphics: no map, no map list, nothing a command could
    // switch to; the user is told so under Caption.
    void ForgetMapset(const char* Caption);
    // Closes the window from the event loop: the first showing may ask to close while it runs.
    void CloseSoon();
    // True when key forwarding may take keys now.
    bool KeyForwardingOpen() const;
    // File menu: the selected map's name as bytes, the map list's items, the current slot as a
    // single-map file, and loading one into the current slot.
    std::string SelectedMapName() const;
    TStringList MapListItems() const;
    bool BuildSingleMapFile(TStream& File, std::string& Error) const;
    void LoadSingleMapFile(const std::string& Path);
    // The current slot's map name (its map list item) and counties 0..16; all or nothing.
    bool SetCurrentSlotNames(const std::string& MapName, const TStringList& Counties, std::string& Error);

    bool ModelReleased = false;
    bool GraphicsMade = false; // MakeGraphics has run
    TMapsetImageCopy SavedImages;
};

extern Tmainform* mainform;
