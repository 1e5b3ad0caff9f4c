/*
 * Helpers for the desktop tests' outside tools: runs one and reads its output within a time limit,
 * ends a started process first gently and then by force, and names which needed programs or files
 * are absent.
 */
#include "ToolOutput.h"

#include <QFileInfo>
#include <QStandardPaths>


QString ToolOutput(const QString& Program, const QStringList& Arguments, const QProcessEnvironment& Environment,
                   const QString& WorkingDir)
{
    QProcess p;
    p.setProcessEnvironment(Environment);
    p.setWorkingDirectory(WorkingDir);
    p.start(Program, Arguments);
    // A tool that hangs is killed and read as empty output, the same as one that wrote nothing.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void EndProcess(QProcess& P, int Ms)
{
    P.terminate();
    if (!P.waitForFinished(Ms)) {
        P.kill();
        P.waitForFinished(3000);
    }
}

std::string MissingNeeds(const std::vector<TNeed>& Needs)
{
    std::string missing;
    for (const TNeed& need : Needs) {
        const QString what = QString::fromStdString(need.What);
        // A leading slash makes What a path tested on disk; anything else is looked up on PATH.
        const bool there = need.What.front() == '/' ? QFileInfo::exists(what)
                                                    : !QStandardPaths::findExecutable(what).isEmpty();
        if (!there)
            missing += (missing.empty() ? "" : ", ") + need.What + " (package " + need.Package + ")";
    }
    return missing.empty() ? std::string() : "not installed: " + missing;
}
