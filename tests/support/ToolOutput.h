#pragma once
// The command-line tools the desktop tests read the session with (xprop, xwininfo, screenshooters).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What Program wrote to its standard output, run to its end (10 s at most) in Environment and
// WorkingDir (empty: this process's own); empty when it did not end.
QString ToolOutput(const QString& Program, const QStringList& Arguments, const QProcessEnvironment& Environment,
                   const QString& WorkingDir = {});

// Ends P, which the test started: asked to end first, killed where it has not within Ms.
void EndProcess(QProcess& P, int Ms = 3000);
