/*
 * Runs this test program's own executable again in a child under a gtest filter, then waits for it
 * once and sorts how it ended: not started, not ended in time, crashed, or ended without gtest's
 * closing count of tests run. Unfinished keeps its verdict and the merged output, so a later call,
 * and Failure, which calls it first and then reads the exit code and the count passed, do not wait
 * again.
 */
#include "TestChild.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "ToolOutput.h"

TTestChild::TTestChild(const QString& Filter, QProcessEnvironment Environment)
    : Process(std::make_unique<QProcess>())
    , Filter(Filter)
{
    // A sharded child would run only its share of the filtered tests, possibly none.
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        Environment.remove(shard);
    Process->setProcessEnvironment(Environment);
    // Merged so that the output quoted in each problem holds standard error too.
    Process->setProcessChannelMode(QProcess::MergedChannels);
    Process->start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=" + Filter});
}

TTestChild::~TTestChild()
{
    if (Process->state() != QProcess::NotRunning)
        EndProcess(*Process);
}

std::string TTestChild::Unfinished(int Ms)
{
    // Output is set once the child has been waited for, so every later call returns the first
    // verdict.
    if (Output)
        return Problem;
    const std::string name = "the child running " + Filter.toStdString();
    if (!Process->waitForStarted(10000)) {
        // Set empty so that a later call returns this problem rather than waiting again.
        Output = "";
        return Problem = name + " did not start: " + Process->errorString().toStdString();
    }
    const bool ended = Process->waitForFinished(Ms);
    if (!ended)
        EndProcess(*Process);
    Output = QString::fromLocal8Bit(Process->readAll()).toStdString();
    // gtest's last lines: the count of tests run, and of those passed.
    static const QRegularExpression ran(R"(\[==========\] \d+ tests? from \d+ test suites? ran\.)");
    if (!ended)
        Problem = name + " did not end within " + std::to_string(Ms / 1000) + " s";
    else if (Process->exitStatus() != QProcess::NormalExit)
        Problem = name + " crashed";
    else if (!ran.match(QString::fromStdString(*Output)).hasMatch())
        Problem =
            name + " ended before its tests ran to their end (exit code " + std::to_string(Process->exitCode()) + ")";
    if (!Problem.empty())
        Problem += ":\n" + *Output;
    return Problem;
}

std::string TTestChild::Failure(int Tests, int Ms)
{
    if (std::string problem = Unfinished(Ms); !problem.empty())
        return problem;
    // With Tests = 2 this reads "[  PASSED  ] 2 test", a prefix of gtest's "2 tests.", so singular
    // and plural both match.
    const QString passed = QStringLiteral("[  PASSED  ] %1 test").arg(Tests);
    if (Process->exitCode() != 0 || !QString::fromStdString(*Output).contains(passed))
        return "the child running " + Filter.toStdString() + " failed (exit code " + std::to_string(Process->exitCode())
               + "):\n" + *Output;
    return {};
}
