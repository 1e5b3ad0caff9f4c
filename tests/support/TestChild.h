#pragma once
// This test program run again in a child process, for tests that need what only a fresh process
// has: another platform, display or desktop set-up than the parent's, taken at start.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class TTestChild {
public:
    // Starts the tests that the gtest filter Filter names, disabled ones too, in Environment. The
    // parent's sharding variables are not passed on: the child runs its tests whichever shard the
    // parent runs in.
    TTestChild(const QString& Filter, QProcessEnvironment Environment);
    ~TTestChild();
    TTestChild(const TTestChild&) = delete;
    TTestChild& operator=(const TTestChild&) = delete;

    // Waits up to Ms for the child's end: empty where it ran its tests to their end, whether they
    // passed or not, else what went wrong (it did not start or end, it crashed, it stopped before
    // its tests) with everything it wrote.
    std::string Unfinished(int Ms);
    // The same, and empty only where it ran Tests tests and each passed.
    std::string Failure(int Tests, int Ms);

private:
    std::unique_ptr<QProcess> Process;
    QString Filter;
    std::optional<std::string> Output; // once it has ended or been ended
    std::string Problem;
};
