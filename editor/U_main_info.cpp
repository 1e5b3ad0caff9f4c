// The hidden Info menu.
#include "U_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "U_about.h"

void Tmainform::BuildInfoMenu()
{
    About1 = menuBar()->addMenu("Info");
    About2 = AddMenuItem(About1, "About", &Tmainform::About2Click);
    // The whole Info menu is hidden, so About can be reached only through its action, never from
    // the menu bar.
    About1->menuAction()->setVisible(false);
}

void Tmainform::About2Click()
{
    aboutform->exec();
}
