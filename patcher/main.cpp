/*
 * Chooses the Qt platform before QApplication exists, applies the look and screen placement, then
 * runs one Tmainform.
 */
#include "U_patch.h"

#include <QApplication>

#include "PlatformChoice.h"
#include "ProgramLook.h"
#include "ScreenPlacement.h"

// One window; closing it ends the program.
int main(int argc, char** argv)
{
    ChooseQtPlatform(argc, argv);
    QApplication app(argc, argv);
    UseProgramLook(PatcherPoints);
    InstallScreenPlacement();
    Tmainform form;
    mainform = &form;
    form.show();
    const int result = app.exec();
    // Cleared before form is destroyed.
    mainform = nullptr;
    return result;
}
