// The Check menu: map checks, lists, statistics and the path-finding views.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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
    for (QAction* hidden : {Counties1, ownvals1, raders2, AdjDoms1, Roadside1, Blacksmiths1})
        hidden->setVisible(false);

    M_Pathfinding = M_Check->addMenu("Pathfinding");
    MoveMatrix1 = AddMenuItem(M_Pathfinding, "MoveMatrix", &Tmainform::MoveMatrix1Click);
    DistMatrix1 = AddMenuItem(M_Pathfinding, "DistMatrix", &Tmainform::DistMatrix1Click);
    ShrtPath1 = AddMenuItem(M_Pathfinding, "ShrtPath", &Tmainform::ShrtPath1Click);
    ownAdjroadpos1 = AddMenuItem(M_Pathfinding, "TownAdjroadpos", &Tmainform::ownAdjroadpos1Click);
    RoadMoveMatrix1 = AddMenuItem(M_Pathfinding, "RoadMoveMatrix", &Tmainform::RoadMoveMatrix1Click);
    RDistM1 = AddMenuItem(M_Pathfinding, "RDistM", &Tmainform::RDistM1Click);
    M_Pathfinding->menuAction()->setVisible(false);
}

// TODO(map checks): the commands below.
void Tmainform::M_CheckMapforerrorsClick() {}
void Tmainform::M_CheckPathfindingClick() {}
void Tmainform::M_CheckMapforClippingClick() {}
void Tmainform::M_AIClick() {}
void Tmainform::M_climateClick() {}
void Tmainform::M_StatTradersClick() {}
void Tmainform::M_StatTowntoTownClick() {}
void Tmainform::Counties1Click() {}
void Tmainform::ownvals1Click() {}
void Tmainform::raders2Click() {}
void Tmainform::owndistances1Click() {}
void Tmainform::raderoute1Click() {}
void Tmainform::AdjDoms1Click() {}
void Tmainform::Roadside1Click() {}
void Tmainform::Blacksmiths1Click() {}
// TODO(path-finding views): the commands below.
void Tmainform::MoveMatrix1Click() {}
void Tmainform::DistMatrix1Click() {}
void Tmainform::ShrtPath1Click() {}
void Tmainform::ownAdjroadpos1Click() {}
void Tmainform::RoadMoveMatrix1Click() {}
void Tmainform::RDistM1Click() {}
