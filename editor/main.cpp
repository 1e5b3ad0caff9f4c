// ZmEditII: the map editor.
#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <cstdlib>

#include "PlatformChoice.h"
#include "ProgramLook.h"
#include "ScreenPlacement.h"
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

// ZM_SCREEN_GRAB=<png path> scrolls the map window to the middle of the map, saves every visible
// window where it stands as one picture, and quits: the README's screenshot.
void ScheduleScreenGrab()
{
    const QString path = qEnvironmentVariable("ZM_SCREEN_GRAB");
    if (path.isEmpty())
        return;
    QTimer::singleShot(0, [] { mapform->ScrollToCell(32, 32); });
    QTimer::singleShot(500, [path] {
        QRect all;
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (w->isVisible())
                all |= w->geometry();
        QImage picture(all.size(), QImage::Format_RGB32);
        picture.fill(QColor(0x40, 0x40, 0x40));
        QPainter canvas(&picture);
        auto draw = [&](QWidget* w) { canvas.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab()); };
        // The map window at the bottom and the main window on top, as the window manager stacks them.
        draw(mapform);
        for (QWidget* w : windows)
            if (w->isVisible() && w != mainform && w != mapform)
                draw(w);
        draw(mainform);
        canvas.end();
        QCoreApplication::exit(picture.save(path, "PNG") ? 0 : 1);
    });
}
} // namespace

int main(int argc, char** argv)
{
    ChooseQtPlatform(argc, argv);
    QApplication app(argc, argv);
    UseProgramLook(EditorPoints);
    InstallScreenPlacement();
    // Only the main window ends the program (its closing quits).
    app.setQuitOnLastWindowClosed(false);
    CreateForms();
    mainform->show();
    ScheduleSmokeGrab();
    ScheduleScreenGrab();
    const int result = app.exec();
    FreeForms();
    return result;
}
