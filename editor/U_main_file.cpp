// The File menu: mapsets, single maps, snapshots and exports.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

    OpenpalDialog.defaultExt = "256";
    OpenpalDialog.filter = "Palette|*.256";
}

// TODO(file commands): the commands below.
void Tmainform::M_LoadSingleMapClick() {}
void Tmainform::M_SaveSingleMapClick() {}
void Tmainform::M_SaveSnapshotClick() {}
void Tmainform::M_LoadLastSnapshotClick() {}
void Tmainform::M_LoadMapsetClick() {}
void Tmainform::M_SaveMapsetClick() {}
void Tmainform::M_ResetCurrentMapNewClick() {}
void Tmainform::M_LoadPaletteClick() {}
void Tmainform::M_SaveBMPClick() {}
void Tmainform::M_ExportMapstatsClick() {}
