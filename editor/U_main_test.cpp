// The hidden Test menu: developer tools.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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
    est1->menuAction()->setVisible(false);
}

// TODO(test and diagnostic commands): the commands below.
void Tmainform::CreateandsaveTestmap1Click() {}
void Tmainform::CreateVertmap1Click() {}
void Tmainform::CreateVDommap1Click() {}
void Tmainform::Vertmap1Click() {}
void Tmainform::Dommap1Click() {}
void Tmainform::Edgemap1Click() {}
void Tmainform::Ctynames1Click() {}
// These four do nothing by design.
void Tmainform::raders1Click() {}
void Tmainform::Route1Click() {}
void Tmainform::AIPredictor1Click() {}
void Tmainform::Borderlengths1Click() {}
// TODO(ext-file tools): the commands below.
void Tmainform::ViewDommap1Click() {}
void Tmainform::viewEdgemap1Click() {}
void Tmainform::ViewDom641Click() {}
void Tmainform::Recreate1Click() {}
void Tmainform::RefillExtstream64fromMap1Click() {}
void Tmainform::SetHeader1Click() {}
