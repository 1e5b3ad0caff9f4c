// The File menu: mapsets, single maps, snapshots and exports.
#include "U_main.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "Bmp32.h"
#include "Controls.h"
#include "FileIO.h"
#include "Paths.h"
#include "Text.h"
#include "U_df.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "Text.h"

// Builds the File menu top to bottom in the order shown. Load Palette and Export Mapstats are
// created with their handlers wired, but they start hidden.
void Tmainform::BuildFileMenu()
{
    m_File = menuBar()->addMenu("File");
    M_LoadSingleMap = AddMenuItem(m_File, "Load Single Map...", &Tmainform::M_LoadSingleMapClick);
    M_SaveSingleMap = AddMenuItem(m_File, "Save Single Map..", &Tmainform::M_SaveSingleMapClick);
    m_File->addSeparator();
    M_SaveSnapshot = AddMenuItem(m_File, "Save Snapshot", &Tmainform::M_SaveSnapshotClick);
    M_LoadLastSnapshot = AddMenuItem(m_File, "Load Last Snapshot", &Tmainform::M_LoadLastSnapshotClick);
    m_File->addSeparator();
    M_LoadMapset = AddMenuItem(m_File, "Load Mapset..", &Tmainform::M_LoadMapsetClick);
    M_SaveMapset = AddMenuItem(m_File, "Save Mapset...", &Tmainform::M_SaveMapsetClick);
    m_File->addSeparator();
    M_ResetCurrentMapNew = AddMenuItem(m_File, "Reset Current Map", &Tmainform::M_ResetCurrentMapNewClick);
    M_LoadPalette = AddMenuItem(m_File, "Load Palette", &Tmainform::M_LoadPaletteClick);
    M_LoadPalette->setVisible(false);
    m_File->addSeparator();
    M_SaveBMP = AddMenuItem(m_File, "Save BMP", &Tmainform::M_SaveBMPClick);
    M_ExportMapstats = AddMenuItem(m_File, "Export Mapstats", &Tmainform::M_ExportMapstatsClick);
    M_ExportMapstats->setVisible(false);

    // Only Load Palette uses OpenpalDialog, so its extension and filter are set once here.
    // OpenDialog1 and SaveDialog1 are shared between commands, so each command sets them before
    // every use.
    OpenpalDialog.defaultExt = "256";
    OpenpalDialog.filter = "Palette|*.256";
}

namespace {
constexpr const char* SingleMapCaption = "Load Single Map";
constexpr const char* SnapshotCaption = "Snapshot";
constexpr const char* SingleMapFilter = "ZmEdit Mapfile|*.zmmap";
// Line feed then carriage return: the break the question texts use.
constexpr const char* QuestionBreak = "\n\r";
constexpr const char* OverwriteQuestion = "This will overwrite the currently selected map! ";

// Resolved again on each call, so the snapshots folder always sits under the program directory.
std::string SnapshotDir()
{
    return ResolvePath(ProgramDirectory(), "snapshots");
}

// A file's last-write time as the question shows it: short date, then the long time unless it is
// exactly midnight.
std::string LastWriteText(const std::string& Path)
{
    const QDateTime written = QFileInfo(PathToQString(Path)).lastModified();
    const QLocale locale = QLocale::system();
    QString text = locale.toString(written.date(), QLocale::ShortFormat);
    // A time of exactly 00:00:00.000 is left out. For example, a file written at midnight shows
    // only its short date.
    if (written.time() != QTime(0, 0)) {
        // Hours, minutes and seconds as the locale writes them, without its time-zone name.
        QString format = locale.timeFormat(QLocale::LongFormat);
        // Removes each run of 't' letters and any whitespace before it. For example, the format
        // "h:mm:ss AP t" becomes "h:mm:ss AP" before trimming.
        format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
        text += " " + locale.toString(written.time(), format.trimmed());
    }
    return QStringToBytes(text);
}
} // namespace

// ---- Helpers

std::string Tmainform::SelectedMapName() const
{
    // QListWidget::item gives null for a row outside the list, such as CurrentMap -1, so the name
    // is then empty.
    if (const QListWidgetItem* item = mapbox->item(CurrentMap))
        return QStringToBytes(item->text());
    return {};
}

// Copies the text of every row in row order. The callers then change one entry in this copy.
TStringList Tmainform::MapListItems() const
{
    TStringList items;
    for (int row = 0; row < mapbox->count(); ++row)
        items.push_back(QStringToBytes(mapbox->item(row)->text()));
    return items;
}

bool Tmainform::BuildSingleMapFile(TStream& File, std::string& Error) const
{
    return BuildSingleMap(CurrentMap, SelectedMapName(), CountyNames, File, Error);
}

// Only the current slot's entry is replaced. The list widget's text changes only after
// SetSlotNames accepts the whole list, so a refusal leaves the visible list unchanged. For
// example, with 10 rows and CurrentMap 10 the range check fails before anything is written.
bool Tmainform::SetCurrentSlotNames(const std::string& MapName, const TStringList& Counties,
                                    std::string& Error)
{
    TStringList list = MapListItems();
    if (CurrentMap < 0 || std::size_t(CurrentMap) >= list.size()) {
        Error = "The map list holds no map slot " + std::to_string(CurrentMap) + ".";
        return false;
    }
    list[std::size_t(CurrentMap)] = MapName;
    if (!SetSlotNames(CurrentMap, list, Counties, Error))
        return false;
    mapbox->item(CurrentMap)->setText(BytesToQString(MapName));
    return true;
}

bool Tmainform::ReadMapNames(const TSingleMap& Map, std::string& Error)
{
    return SetCurrentSlotNames(Map.MapName, Map.CountyNames, Error);
}

// The whole file is checked, and the slot's names rewritten, before the map block replaces the
// slot: a refused file changes nothing.
void Tmainform::LoadSingleMapFile(const std::string& Path)
{
    std::string error;
    TStream data;
    TSingleMap map;
    // The calls short-circuit, so the decode runs only on a file that was read. The error text
    // comes from whichever step failed.
    if (!ReadWholeFile(Path, data, &error) || !DecodeSingleMap(data, Path, map, error)) {
        Dialogs().Message(SingleMapCaption, error);
        return;
    }
    // Checked before the names are touched, so a slot the data files do not cover is refused
    // before anything is written.
    const std::string fault = SlotCoverageFault(CurrentMap);
    if (!fault.empty()) {
        Dialogs().Message(SingleMapCaption, fault);
        return;
    }
    if (!ReadMapNames(map, error) || !LoadMapBlock(map.Block, error)) {
        Dialogs().Message(SingleMapCaption, error);
        return;
    }
    // Re-activating the same slot brings the editor's views up to date with the block just loaded,
    // and the map window then repaints.
    ActivateMap(CurrentMap);
    mapform->mapbox->update();
}

// ---- Single maps

void Tmainform::M_LoadSingleMapClick()
{
    if (!MapLoaded)
        return;
    // The overwrite is confirmed before the file dialog opens. Declining it shows no dialog at
    // all.
    if (!Dialogs().Question(SingleMapCaption,
                            std::string(OverwriteQuestion) + QuestionBreak + "Do you want to continue?"))
        return;
    // OpenDialog1 is shared, so the single-map extension and filter are set on each call.
    OpenDialog1.defaultExt = SingleMapExtension;
    OpenDialog1.filter = SingleMapFilter;
    std::string path;
    if (!Dialogs().OpenFile(OpenDialog1, path))
        return;
    LoadSingleMapFile(path);
}

void Tmainform::M_SaveSingleMapClick()
{
    if (!MapLoaded)
        return;
    SaveDialog1.defaultExt = SingleMapExtension;
    SaveDialog1.filter = SingleMapFilter;
    std::string path, error;
    if (!Dialogs().SaveFile(SaveDialog1, path))
        return;
    TStream file;
    // WriteFileAtomic runs only when the build succeeded. A failure in either step is shown under
    // the same caption.
    if (!BuildSingleMapFile(file, error) || !WriteFileAtomic(path, file, &error))
        Dialogs().Message("Save Single Map", error);
}

// ---- Snapshots

void Tmainform::M_SaveSnapshotClick()
{
    if (!MapLoaded)
        return;
    const std::string dir = SnapshotDir();
    // The folder is created on the first snapshot. If it is missing and cannot be created, nothing
    // is built.
    if (!DirectoryExists(dir) && !CreateDirectoryPath(dir)) {
        Dialogs().Message(SnapshotCaption, "Could not create directory.");
        return;
    }
    std::string error;
    TStream file;
    const std::string name =
        SnapshotFileName(SelectedMapName(), SnapshotStamp(QDateTime::currentDateTime()));
    // Joined, not looked up: a snapshot of a map named in other letters is another map's.
    if (!BuildSingleMapFile(file, error) || !WriteFileAtomic(JoinPath(dir, name), file, &error))
        Dialogs().Message(SnapshotCaption, error);
}

void Tmainform::M_LoadLastSnapshotClick()
{
    if (!MapLoaded)
        return;
    const std::string dir = SnapshotDir();
    if (!DirectoryExists(dir)) {
        Dialogs().Message(SnapshotCaption, "No Snapshot directory found");
        return;
    }
    // The search is by the selected map's name. An empty result means no snapshot in the folder
    // matches it.
    const std::optional<std::string> choice = FindLatestSnapshot(dir, SelectedMapName());
    if (!choice) {
        Dialogs().Message(SnapshotCaption, "No Snapshot for this map found.");
        return;
    }
    // The timestamp shown is the file's last-write time, read by LastWriteText, not the stamp
    // inside the file name.
    if (!Dialogs().Question(SingleMapCaption, "Loading snapshot with timestamp " + LastWriteText(*choice)
                                                  + QuestionBreak + OverwriteQuestion + QuestionBreak
                                                  + "Do you want to continue?"))
        return;
    LoadSingleMapFile(*choice);
}

// ---- Mapsets

bool Tmainform::LoadMapset(const std::string& Dir)
{
    TMapsetImages set;
    std::string error;
    // The whole mapset is read into a local set before SetMapset, so a failed read leaves the
    // loaded mapset in place.
    if (!ReadMapset(Dir, set, error)) {
        Dialogs().Message("Load Mapset", error);
        return false;
    }
    SetMapset(std::move(set));
    // A freshly loaded mapset counts as saved.
    NoteMapsetSaved();
    mapbox->clear();
    // The map list is refilled from MapNames, which SetMapset has just replaced.
    mapbox->addItems(BytesToQStringList(MapNames));
    // Slot 0's record was checked with the files; later slots are checked as they are chosen.
    if (!ActivateMap(0))
        return false;
    mapbox->setCurrentRow(0);
    ctybox->SetItemIndex(0);
    // After a refused start-up this is the first mapset: it brings the graphics start-up left out.
    // Without them it cannot be drawn or edited, so it is not kept.
    if (!GraphicsMade) {
        if (MakeGraphics("Load Mapset"))
            return true;
        ForgetMapset("Load Mapset");
        return false;
    }
    // ActivateMap has just rendered at MapScale; the window only needs its repaint.
    if (MapLoaded)
        mapform->mapbox->update();
    return true;
}

// Returns nothing. The map window is shown whether the dialog was cancelled, the load failed or
// the load succeeded.
void Tmainform::M_LoadMapsetClick()
{
    std::string dir;
    if (Dialogs().SelectDirectory("Load Mapset", dir))
        LoadMapset(dir);
    mapform->show();
}

void Tmainform::M_SaveMapsetClick()
{
    if (!MapLoaded)
        return;
    std::string dir, error;
    if (!Dialogs().SelectDirectory("Save Mapset", dir))
        return;
    // The mapset is marked saved only when SaveMapset succeeds. A failure leaves it unsaved and
    // shows the error.
    if (SaveMapset(dir, error))
        NoteMapsetSaved();
    else
        Dialogs().Message("Save Mapset", error);
}

// ---- Reset, palette, exports

void Tmainform::M_ResetCurrentMapNewClick()
{
    if (!MapLoaded)
        return;
    if (!Dialogs().Question("Reset Map",
                            "This will reset the entire map and all its submaps. Do you wish to continue?"))
        return;
    // The coverage fault is checked first. Because of the short-circuit below, SetCurrentSlotNames
    // runs only when that fault is empty.
    std::string error = SlotCoverageFault(CurrentMap);
    // Seventeen names: "Empty Lands" followed by CTY1 through CTY16.
    TStringList counties{"Empty Lands"};
    for (int n = 1; n <= 16; ++n)
        counties.push_back("CTY" + std::to_string(n));
    if (!error.empty() || !SetCurrentSlotNames("Empty Map", counties, error)) {
        Dialogs().Message("Reset Map", error);
        return;
    }
    // The block is cleared only after the names were accepted, and ActivateMap then reloads the
    // emptied slot.
    ClearMapBlock(CurrentMap);
    ActivateMap(CurrentMap);
    mapform->mapbox->update();
}

void Tmainform::M_LoadPaletteClick()
{
    std::string path, error;
    if (!Dialogs().OpenFile(OpenpalDialog, path))
        return;
    if (!LoadPalette(path, error)) {
        Dialogs().Message("Load Palette", error);
        return;
    }
    // The map image is rebuilt at the current MapScale and repainted. Without a loaded map there
    // is nothing to redraw.
    if (MapLoaded) {
        RenderMap(MapScale);
        mapform->mapbox->update();
    }
}

void Tmainform::M_SaveBMPClick()
{
    if (!MapLoaded)
        return;
    SaveDialog1.defaultExt = "bmp";
    SaveDialog1.filter = "Bitmap|*.bmp";
    // SaveBmp32As runs the dialog and reports its own errors under the "Save BMP" caption.
    SaveBmp32As(SaveDialog1, MapBitmap, "Save BMP");
}

void Tmainform::M_ExportMapstatsClick()
{
    if (!MapLoaded)
        return;
    // The stats text is built before the dialog opens. The suggested file name is the selected
    // map's name.
    const std::string text = MapStatsText();
    SaveDialog1.defaultExt = "txt";
    SaveDialog1.filter = "Stats|*.txt";
    SaveDialog1.fileName = SelectedMapName();
    std::string path, error;
    if (!Dialogs().SaveFile(SaveDialog1, path))
        return;
    if (!WriteFileAtomic(path, text, &error))
        Dialogs().Message("Export Mapstats", error);
}
