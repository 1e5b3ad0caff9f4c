/*
 * Dialogs() returns the implementation SetDialogs installed, else one Qt instance built on first
 * use; scope objects count open modal dialogs.
 */
#include "Dialogs.h"

#include "QtDialogs.h"

namespace {
IDialogs* g_current = nullptr;
int g_depth = 0;

IDialogs& QtInstance()
{
    static TQtDialogs qt;
    return qt;
}
} // namespace

IDialogs& Dialogs()
{
    return g_current ? *g_current : QtInstance();
}

void SetDialogs(IDialogs* d)
{
    g_current = d;
}

int ModalDialogDepth()
{
    return g_depth;
}

ModalDialogScope::ModalDialogScope()
{
    ++g_depth;
}

ModalDialogScope::~ModalDialogScope()
{
    --g_depth;
}
