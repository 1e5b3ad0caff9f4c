#pragma once
// Menu items bound to a window's handler. Every command runs guarded, so no exception escapes
// into the event loop.

#include <QAction>
#include <QMenu>
#include <QObject>

#include "Guarded.h"

template <class Form>
QAction* AddMenuItem(QMenu* Menu, const char* Caption, Form* Owner, void (Form::*Handler)())
{
    QAction* item = Menu->addAction(QString::fromLatin1(Caption));
    QObject::connect(item, &QAction::triggered, Owner, [Owner, Handler, Caption] {
        RunGuarded(Caption, [Owner, Handler] { (Owner->*Handler)(); });
    });
    return item;
}

// The handler gets the item, whose data holds Tag (the number of a numbered item).
template <class Form>
QAction* AddMenuItem(QMenu* Menu, const char* Caption, Form* Owner, void (Form::*Handler)(QAction*),
                     int Tag)
{
    QAction* item = Menu->addAction(QString::fromLatin1(Caption));
    item->setData(Tag);
    QObject::connect(item, &QAction::triggered, Owner, [Owner, Handler, Caption, item] {
        RunGuarded(Caption, [Owner, Handler, item] { (Owner->*Handler)(item); });
    });
    return item;
}
