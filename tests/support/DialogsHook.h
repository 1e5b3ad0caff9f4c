#pragma once

#include "ScriptedDialogs.h"

// Scripted dialogs inside gtest. A dialog nobody expected fails the running test (it never opens
// a real window, which would wait forever offscreen).

// Installed by the test main: a scripted implementation with no answers, failing every dialog.
void InstallDialogGuard();

// A test's own scripted dialogs: installs on construction; on destruction fails the test if
// answers are still queued and puts back what was installed before.
class ScopedScriptedDialogs : public TScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs() override;
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

private:
    IDialogs* Previous;
};

// Makes onUnexpected of d an ADD_FAILURE of the running test.
void FailTestOnUnexpected(TScriptedDialogs& d);
