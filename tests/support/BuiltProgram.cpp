/*
 * Copies a built program into a test's directory and runs it under a given environment;
 * TRunningProgram owns the QProcess, reports its state and kills it at the end if it still runs.
 */
#include "BuiltProgram.h"

#include <QFile>

#include "Paths.h"

std::string CopyBuiltProgram(const std::string& BinDir, const std::string& Name, const std::string& ProgramDir)
{
    const QString source = QString::fromStdString(JoinPath(BinDir, Name));
    const QString target = QString::fromStdString(JoinPath(ProgramDir, Name));
    // A copy of an earlier start of the same test is replaced.
    if (QFile::exists(target))
        QFile::remove(target);
    // QFile::copy does not overwrite an existing file, which is why the old target is removed
    // first.
    if (!QFile::exists(source) || !QFile::copy(source, target))
        return {};
    // Carrying the source's permissions over keeps the copy executable.
    QFile::setPermissions(target, QFile::permissions(source));
    return target.toStdString();
}

TRunningProgram::TRunningProgram(const std::string& Program, const QProcessEnvironment& Environment)
    : Process(std::make_unique<QProcess>())
{
    Process->setProcessEnvironment(Environment);
    Process->start(QString::fromStdString(Program), {});
    // A start that fails or takes more than 10 s is not an error here; Started() reports it.
    Process->waitForStarted(10000);
}

TRunningProgram::~TRunningProgram()
{
    // A program that has already ended is left alone.
    if (Process->state() == QProcess::NotRunning)
        return;
    Process->kill();
    Process->waitForFinished(5000);
}

bool TRunningProgram::Started() const
{
    return Process->state() == QProcess::Running;
}

bool TRunningProgram::WaitForEnd(int Ms)
{
    // Without the state check, waiting on a process that has already ended would return false.
    return Process->state() == QProcess::NotRunning || Process->waitForFinished(Ms);
}

bool TRunningProgram::Exited() const
{
    return Process->state() == QProcess::NotRunning && Process->exitStatus() == QProcess::NormalExit;
}

int TRunningProgram::ExitCode() const
{
    return Process->exitCode();
}

std::string TRunningProgram::Ending() const
{
    if (Process->state() != QProcess::NotRunning)
        return "still running";
    return Exited() ? "exit code " + std::to_string(ExitCode()) : "crashed";
}

std::string TRunningProgram::Errors()
{
    // readAllStandardError empties Qt's buffer, so each call adds to the kept text.
    ErrorOutput += Process->readAllStandardError().toStdString();
    return ErrorOutput;
}
