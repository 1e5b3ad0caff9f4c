#pragma once
// The editor's windows started on a sample installation, as the program starts them, for the
// benchmarks that time window commands; any dialog aborts.

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "Paths.h"
#include "SampleInstallation.h"
#include "ScriptedDialogs.h"
#include "U_df.h"
#include "U_forms.h"
#include "U_main.h"

class EditorOnSample {
public:
    EditorOnSample()
    {
        SetDialogs(&Script);
        const std::string program = Program.path().toStdString();
        const std::string game = JoinPath(program, "game");
        std::string error;
        if (!WriteSampleInstallation(game, {}, error) || !WriteSampleSettings(program, game, {}, error)) {
            std::fprintf(stderr, "EditorOnSample: %s\n", error.c_str());
            std::abort();
        }
        SetProgramDirectoryForTests(program);
        CreateForms();
        mainform->show();
        if (!MapLoaded || !GraphicsReady()) {
            std::fprintf(stderr, "EditorOnSample: the sample installation did not load\n");
            std::abort();
        }
    }
    ~EditorOnSample()
    {
        FreeForms();
        SetProgramDirectoryForTests("");
        SetDialogs(nullptr);
    }

private:
    TScriptedDialogs Script;
    QTemporaryDir Program;
};
