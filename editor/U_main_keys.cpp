// Key forwarding: the main window sees every key press of the editor's windows first and hands
// the scroll keys to the map window.
#include "U_main.h"

#include <QApplication>
#include <QKeyEvent>

#include "Dialogs.h"
#include "U_map.h"
#include "U_paintbox.h"

namespace {
bool IsScrollKey(int Key)
{
    switch (Key) {
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
    case Qt::Key_A: case Qt::Key_D: case Qt::Key_S: case Qt::Key_W:
        return true;
    default:
        return false;
    }
}
} // namespace

bool Tmainform::KeyForwardingOpen() const
{
    // A modal dialog (ours or Qt's) or the name and town-values dialogs keep their keys, and an
    // open menu needs the arrow keys itself.
    return !DialogActive && ModalDialogDepth() == 0 && QApplication::activeModalWidget() == nullptr
        && QApplication::activePopupWidget() == nullptr;
}

bool Tmainform::eventFilter(QObject* Watched, QEvent* Event)
{
    // Keys are delivered to the window first and then to its focused widget; taking them at
    // the first widget sees each press once.
    if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType() || ModelReleased)
        return QMainWindow::eventFilter(Watched, Event);
    auto* key = static_cast<QKeyEvent*>(Event);
    bool handled = false;
    FormShortCut(key->key(), handled);
    return handled || QMainWindow::eventFilter(Watched, Event);
}

void Tmainform::FormShortCut(int Key, bool& Handled)
{
    Handled = false;
    if (!KeyForwardingOpen() || !IsScrollKey(Key) || !mapform)
        return;
    ForwardKeyToMap(Key);
    Handled = true;
}

void Tmainform::ForwardKeyToMap(int Key)
{
    mapform->activateWindow();
    mapform->setFocus(Qt::OtherFocusReason);
    mapform->FormKeyDown(Key, Qt::NoModifier);
}
