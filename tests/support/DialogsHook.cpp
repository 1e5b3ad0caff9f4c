/*
 * Routes scripted dialogs' unexpected calls into gtest failures, both for the process-wide guard
 * and for each test's scoped set.
 */
#include "DialogsHook.h"

#include <gtest/gtest.h>

void FailTestOnUnexpected(TScriptedDialogs& d)
{
    d.onUnexpected = [](const std::string& what) { ADD_FAILURE() << "Unexpected dialog: " << what; };
}

void InstallDialogGuard()
{
    static TScriptedDialogs guard;
    FailTestOnUnexpected(guard);
    SetDialogs(&guard);
}

ScopedScriptedDialogs::ScopedScriptedDialogs() : Previous(&Dialogs())
{
    FailTestOnUnexpected(*this);
    SetDialogs(this);
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    // Checked before restoring, so leftover answers fail the test that queued them.
    CheckQueueEmpty();
    SetDialogs(Previous);
}
