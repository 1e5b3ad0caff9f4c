#pragma once
// The command-line tools the desktop tests read the session with (xprop, xwininfo, screenshooters).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// What Program wrote to its standard output, run to its end (10 s at most) in Environment and
// WorkingDir (empty: this process's own); empty when it did not end.
QString ToolOutput(const QString& Program, const QStringList& Arguments, const QProcessEnvironment& Environment,
                   const QString& WorkingDir = {});

// Ends P, which the test started: asked to end first, killed where it has not within Ms.
void EndProcess(QProcess& P, int Ms = 3000);

// Something a desktop test needs: a program on the path, or a file where What is a path, and the
// Debian package that installs it.
struct TNeed {
    std::string What, Package;
};
// Empty when every need is there, else "not installed: What (package P), ...".
std::string MissingNeeds(const std::vector<TNeed>& Needs);
