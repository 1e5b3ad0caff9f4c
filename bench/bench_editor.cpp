#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "Paths.h"
#include "SampleInstallation.h"
#include "ScriptedDialogs.h"
#include "U_df.h"
#include "U_forms.h"
#include "U_main.h"

namespace {
// The editor started on a sample installation, as the program starts it; any dialog aborts.
class EditorOnSample {
public:
    EditorOnSample()
    {
        SetDialogs(&Script);
        const std::string program = Program.path().toStdString();
        const std::string game = JoinPath(program, "game");
        std::string error;
        if (!WriteSampleInstallation(game, {}, error) || !WriteSampleSettings(program, game, {}, error)) {
            std::fprintf(stderr, "bench_editor: %s\n", error.c_str());
            std::abort();
        }
        SetProgramDirectoryForTests(program);
        CreateForms();
        mainform->show();
        if (!MapLoaded || !GraphicsReady()) {
            std::fprintf(stderr, "bench_editor: the sample installation did not load\n");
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
} // namespace

// A map switch: unpack, statistics, county list, full render at map scale 2 and the window refresh.
static void BM_ActivateMap(benchmark::State& state)
{
    EditorOnSample editor;
    int slot = 0;
    for (auto _ : state) {
        slot = 1 - slot; // slots 0 and 1 are the two full maps
        if (!mainform->ActivateMap(slot))
            state.SkipWithError("ActivateMap refused a sample slot");
        benchmark::DoNotOptimize(MapBitmap.constBits());
    }
}
BENCHMARK(BM_ActivateMap)->Unit(benchmark::kMillisecond);
