#include "ToolOutput.h"


QString ToolOutput(const QString& Program, const QStringList& Arguments, const QProcessEnvironment& Environment,
                   const QString& WorkingDir)
{
    QProcess p;
    p.setProcessEnvironment(Environment);
    p.setWorkingDirectory(WorkingDir);
    p.start(Program, Arguments);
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
