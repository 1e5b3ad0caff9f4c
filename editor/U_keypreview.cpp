/*
 * Passes the key presses of a window and its controls to a short-cut handler through one event
 * filter, owned by the window so that it is deleted with it. A press the handler marks handled is
 * consumed; ForwardArrowKeysToMap is one such handler.
 */
#include "U_keypreview.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "U_main.h"

namespace {
class TKeyPreview : public QObject {
public:
    TKeyPreview(QObject* Owner, TShortCutHandler Handler) : QObject(Owner), OnShortCut(std::move(Handler)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::KeyPress)
            return QObject::eventFilter(Watched, Event);
        // Starts false, so a handler that leaves it untouched lets the press reach its target.
        bool handled = false;
        OnShortCut(static_cast<QKeyEvent*>(Event)->key(), handled);
        return handled;
    }

private:
    TShortCutHandler OnShortCut;
};
} // namespace

void InstallKeyPreview(QWidget* Form, TShortCutHandler OnShortCut)
{
    auto* preview = new TKeyPreview(Form, std::move(OnShortCut));
    Form->installEventFilter(preview);
    for (QWidget* control : Form->findChildren<QWidget*>())
        control->installEventFilter(preview);
}

void ForwardArrowKeysToMap(int Key, bool& Handled)
{
    Handled = false;
    switch (Key) {
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
        // No dialog flag is tested here: the main window's own hook does that for its keys.
        if (mainform) {
            mainform->ForwardKeyToMap(Key);
            Handled = true;
        }
        return;
    default:
        return;
    }
}
