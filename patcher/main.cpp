#include "U_patch.h"

#include <QApplication>

// One window; closing it ends the program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Tmainform form;
    mainform = &form;
    form.show();
    const int result = app.exec();
    mainform = nullptr;
    return result;
}
