// The Check menu: its items, the three map checks and the trade-route window's AI and climate
// openers. The lists and statistics are in U_main_checklists.cpp, the path-finding views in
// U_main_pathviews.cpp.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "U_checks.h"
#include "U_df_files.h"
#include "U_df_stats.h"
#include "U_trade.h"

// Builds the Check menu and keeps each item in a member. The three map checks and the two
// trade-route window openers are always shown. The Statistics and Pathfinding submenus are built
// but hidden, and so are most of the Lists items.
void Tmainform::BuildCheckMenu()
{
    M_Check = menuBar()->addMenu("Check");
    M_CheckMapforerrors = AddMenuItem(M_Check, "Check Map for errors", &Tmainform::M_CheckMapforerrorsClick);
    M_CheckPathfinding = AddMenuItem(M_Check, "Check Pathfinding", &Tmainform::M_CheckPathfindingClick);
    M_CheckMapforClipping = AddMenuItem(M_Check, "Check Map for Clipping", &Tmainform::M_CheckMapforClippingClick);
    M_Check->addSeparator();
    M_AI = AddMenuItem(M_Check, "Possible AI preferences (experimental)", &Tmainform::M_AIClick);
    M_climate = AddMenuItem(M_Check, "Climate Zones", &Tmainform::M_climateClick);
    M_Check->addSeparator();

    M_Statistics = M_Check->addMenu("Statistics");
    M_StatTraders = AddMenuItem(M_Statistics, "Traders", &Tmainform::M_StatTradersClick);
    M_StatTraders->setVisible(false);
    M_StatTowntoTown = AddMenuItem(M_Statistics, "Town-to-Town distances (adjacent)", &Tmainform::M_StatTowntoTownClick);
    M_StatTowntoTown->setVisible(false);
    // Hiding the submenu's own action removes the whole "Statistics" entry from the Check menu,
    // whatever its items' visibility.
    M_Statistics->menuAction()->setVisible(false);

    M_Lists = M_Check->addMenu("Lists");
    Counties1 = AddMenuItem(M_Lists, "Counties", &Tmainform::Counties1Click);
    ownvals1 = AddMenuItem(M_Lists, "Townvals", &Tmainform::ownvals1Click);
    raders2 = AddMenuItem(M_Lists, "Traders", &Tmainform::raders2Click);
    owndistances1 = AddMenuItem(M_Lists, "Town distances", &Tmainform::owndistances1Click);
    raderoute1 = AddMenuItem(M_Lists, "Traderoute", &Tmainform::raderoute1Click);
    AdjDoms1 = AddMenuItem(M_Lists, "Adj Doms", &Tmainform::AdjDoms1Click);
    Roadside1 = AddMenuItem(M_Lists, "Roadside", &Tmainform::Roadside1Click);
    Blacksmiths1 = AddMenuItem(M_Lists, "Blacksmiths", &Tmainform::Blacksmiths1Click);
    // owndistances1 and raderoute1 are left out of this list, so "Town distances" and "Traderoute"
    // are the only Lists items a user can reach.
    for (QAction* hidden : {Counties1, ownvals1, raders2, AdjDoms1, Roadside1, Blacksmiths1})
        hidden->setVisible(false);

    M_Pathfinding = M_Check->addMenu("Pathfinding");
    MoveMatrix1 = AddMenuItem(M_Pathfinding, "MoveMatrix", &Tmainform::MoveMatrix1Click);
    DistMatrix1 = AddMenuItem(M_Pathfinding, "DistMatrix", &Tmainform::DistMatrix1Click);
    ShrtPath1 = AddMenuItem(M_Pathfinding, "ShrtPath", &Tmainform::ShrtPath1Click);
    ownAdjroadpos1 = AddMenuItem(M_Pathfinding, "TownAdjroadpos", &Tmainform::ownAdjroadpos1Click);
    RoadMoveMatrix1 = AddMenuItem(M_Pathfinding, "RoadMoveMatrix", &Tmainform::RoadMoveMatrix1Click);
    RDistM1 = AddMenuItem(M_Pathfinding, "RDistM", &Tmainform::RDistM1Click);
    // Hiding the submenu's action hides all six path-finding views at once; their actions still
    // exist and keep their handlers.
    M_Pathfinding->menuAction()->setVisible(false);
}

// ---- Checks

void Tmainform::M_CheckMapforerrorsClick()
{
    // Every Check handler returns silently when no map is loaded, so the report builders are never
    // called without map data.
    if (!MapLoaded)
        return;
    // Only the error check refreshes the map statistics first, so MapErrorLines reads counts that
    // match the current map; the pathfinding and clipping checks build their lines without this
    // step.
    RecomputeMapStats();
    ShowReport(MapErrorLines(), false);
}

void Tmainform::M_CheckPathfindingClick()
{
    if (!MapLoaded)
        return;
    ShowReport(PathfindingLines(), false);
}

void Tmainform::M_CheckMapforClippingClick()
{
    if (!MapLoaded)
        return;
    ShowReport(ClippingLines(), false);
}

// ---- The trade-route window in its AI and climate modes

void Tmainform::M_AIClick()
{
    if (!MapLoaded)
        return;
    // Opens the trade-route window with 2, the value that this "Possible AI preferences" item
    // passes; M_climateClick passes 3 for "Climate Zones".
    traderform->Open(2);
}

void Tmainform::M_climateClick()
{
    if (!MapLoaded)
        return;
    traderform->Open(3);
}
