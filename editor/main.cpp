// ZmEditII: the map editor.
#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include "U_forms.h"
#include "U_main.h"
#include "U_map.h"

namespace {
// Test hook: ZM_SMOKE_GRAB=<png path> saves the map window as shown after start-up and quits.
void ScheduleSmokeGrab()
{
    const QString path = qEnvironmentVariable("ZM_SMOKE_GRAB");
    if (path.isEmpty())
        return;
    QTimer::singleShot(0, [path] {
        const bool saved = mapform->grab().save(path, "PNG");
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Only the main window ends the program (its closing quits).
    app.setQuitOnLastWindowClosed(false);
    CreateForms();
    mainform->show();
    ScheduleSmokeGrab();
    const int result = app.exec();
    FreeForms();
    return result;
}
