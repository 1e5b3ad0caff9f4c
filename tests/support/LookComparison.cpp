#include "LookComparison.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "LayoutLog.h"
#include "TestChild.h"
#include "XDesktop.h"

namespace {
// The X servers' screen is as large as the offscreen one the tests run on (TestMain).
constexpr QSize ScreenSize(1920, 1080);
// A walk takes seconds; under the sanitizers, and beside the rest of the suite, many times that.
constexpr int ChildMs = 300000;

// One child: the look it runs under, on X or offscreen, with its settings, log and X server.
struct TRun {
    TDesktopLook Look;
    bool OnX;
    QTemporaryDir Dir;
    std::unique_ptr<TXDesktop> Server;
    std::unique_ptr<TTestChild> Child; // ended before its server
    bool Finished = false;

    TRun(TDesktopLook Look, bool OnX)
        : Look(Look)
        , OnX(OnX)
    {
    }
    std::string Name() const { return DesktopLookName(Look) + (Look == TDesktopLook::Plain && OnX ? " on X" : ""); }
    QString LogPath() const { return Dir.filePath("layout.log"); }
};

// Starts Run's child on the tests Filter names; false with Skip or Error set.
bool Start(TRun& Run, const QString& Filter, std::string& Skip, std::string& Error)
{
    if (!Run.Dir.isValid()) {
        Error = "no temporary folder for the child's settings and log";
        return false;
    }
    // Only what the look sets on purpose: this process started without the caller's desktop look
    // (TestMain).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("ZM_TEST_SCREEN");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (Run.OnX || LookNeedsDisplay(Run.Look)) {
        Run.Server = std::make_unique<TXDesktop>(TWindowManager::None);
        if (!Run.Server->StartDesktop(ScreenSize, Skip, Error))
            return false;
        env.insert("DISPLAY", Run.Server->Environment().value("DISPLAY"));
        if (Run.OnX)
            env.insert("QT_QPA_PLATFORM", "xcb");
    }
    if (!AddLookVariables(Run.Look, Run.Dir.path(), env, Error))
        return false;
    env.insert(LayoutLogVariable, Run.LogPath());
    Run.Child = std::make_unique<TTestChild>(Filter, env);
    return true;
}

// The plain run on the platform OnX names; nullptr before it is there.
const TRun* PlainRunOn(const std::vector<std::unique_ptr<TRun>>& Runs, bool OnX)
{
    for (const auto& r : Runs)
        if (r->Look == TDesktopLook::Plain && r->OnX == OnX)
            return r.get();
    return nullptr;
}

// What ExpectLogsAsInPlainRuns fails with; empty with Skip set where it cannot run here.
std::string DifferencesFromPlainRuns(const QString& Filter, const std::vector<TDesktopLook>& Looks, std::string& Skip)
{
    for (const TDesktopLook look : Looks)
        if (Skip = MissingForLook(look); !Skip.empty())
            return {};
    std::vector<std::unique_ptr<TRun>> runs;
    for (const bool onX : {false, true})
        for (const TDesktopLook look : Looks)
            if (LookRunsOnX(look) == onX) {
                if (!PlainRunOn(runs, onX))
                    runs.push_back(std::make_unique<TRun>(TDesktopLook::Plain, onX));
                runs.push_back(std::make_unique<TRun>(look, onX));
            }
    std::string error;
    for (const auto& run : runs)
        if (!Start(*run, Filter, Skip, error))
            return Skip.empty() ? run->Name() + ": " + error + "\n" : std::string();

    // Whether a walk passes is its own test's to say, plain; here only what it logs counts.
    std::string differences;
    for (const auto& run : runs) {
        const std::string unfinished = run->Child->Unfinished(ChildMs);
        run->Finished = unfinished.empty();
        if (!run->Finished)
            differences += run->Name() + ": " + unfinished + "\n";
    }
    for (const auto& run : runs) {
        const TRun* plain = PlainRunOn(runs, run->OnX);
        if (run.get() == plain || !run->Finished || !plain->Finished)
            continue;
        const QStringList plainLog = ReadLayoutLog(plain->LogPath());
        if (plainLog.isEmpty()) {
            differences += plain->Name() + ": " + Filter.toStdString()
                           + " logged nothing: it checks no window (CheckCaptions) and logs no picture\n";
            continue;
        }
        const std::string changed = LayoutDifferences(plainLog, ReadLayoutLog(run->LogPath()), "under it");
        if (!changed.empty())
            differences += run->Name() + " changes what " + Filter.toStdString() + " logs: " + changed + "\n";
    }
    return differences;
}
} // namespace

void ExpectLogsAsInPlainRuns(const QString& Filter, const std::vector<TDesktopLook>& Looks)
{
    std::string skip;
    const std::string differences = DifferencesFromPlainRuns(Filter, Looks, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    EXPECT_TRUE(differences.empty()) << differences;
}
