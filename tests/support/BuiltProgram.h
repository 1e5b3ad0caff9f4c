#pragma once
// The built programs, started by the tests as a map maker starts them.

#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <string>

// A copy of the built program Name from BinDir in ProgramDir, so that the settings file it reads
// beside itself is the test's; empty when the program is not built.
std::string CopyBuiltProgram(const std::string& BinDir, const std::string& Name, const std::string& ProgramDir);

// A program running for the length of a test; killed when the test ends, unless it has ended by
// itself before.
class TRunningProgram {
public:
    TRunningProgram(const std::string& Program, const QProcessEnvironment& Environment);
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;
    bool Started() const;
    // Waits up to Ms for the program to end by itself; false while it still runs.
    bool WaitForEnd(int Ms);
    // Once it has ended: whether it exited (rather than crashed), and its exit code.
    bool Exited() const;
    int ExitCode() const;
    // "exit code N", "crashed" or "still running", for failure messages.
    std::string Ending() const;
    // Everything it wrote to its error output so far.
    std::string Errors();

private:
    std::unique_ptr<QProcess> Process;
    std::string ErrorOutput;
};
