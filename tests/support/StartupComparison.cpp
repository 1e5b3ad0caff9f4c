#include "StartupComparison.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

#include "TestChild.h"
#include "XDesktop.h"

namespace {
struct TStart {
    std::vector<TXClient> Windows;
    QImage Screen;
};

// The set-up, checked on Desktop by a child that runs no test: its start (TestMain) fails where
// the look does not take effect.
std::string SetUpFault(const TXDesktop& Desktop, const QProcessEnvironment& Look)
{
    QProcessEnvironment env = Desktop.Environment();
    env.insert(Look);
    return TTestChild("-*", env).Unfinished(60000);
}

// The screen once two pictures of it in a row are alike (what was shown is painted), 5 s at most.
QImage StillScreen(const TXDesktop& Desktop)
{
    QImage last = Desktop.Screen();
    for (int reading = 0; reading < 20; ++reading) {
        QThread::msleep(250);
        QImage now = Desktop.Screen();
        if (now == last)
            break;
        last = std::move(now);
    }
    return last;
}

// Starts the program on Desktop and reads its windows and the screen once they stand still, the
// pointer moved off them; false with Skip or Error set.
bool Start(TXDesktop& Desktop, const std::string& BinDir, const std::string& Name, const std::string& ProgramDir,
           QSize Size, std::size_t Count, TStart& Started, std::string& Skip, std::string& Error)
{
    Started.Windows = Desktop.StartBuiltProgram(BinDir, Name, ProgramDir, Size, Count, Skip, Error);
    if (!Skip.empty() || !Error.empty())
        return false;
    Desktop.MovePointer({Size.width() - 1, Size.height() - 1});
    Started.Windows = Desktop.WaitFor([](const std::vector<TXClient>&) { return true; });
    Started.Screen = StillScreen(Desktop);
    if (Started.Screen.isNull())
        Error = "the screen could not be read";
    return Error.empty();
}

// The pixels that differ in Rect of two pictures of the screen, and where the first is.
std::string PictureDifference(const QImage& Plain, const QImage& Other, const QRect& Rect)
{
    long differing = 0;
    QPoint first;
    const QRect inside = Rect & Plain.rect() & Other.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((Plain.pixel(x, y) & 0xFFFFFF) != (Other.pixel(x, y) & 0xFFFFFF) && differing++ == 0)
                first = QPoint(x, y) - Rect.topLeft();
    if (differing == 0)
        return {};
    return std::to_string(differing) + " of its " + std::to_string(long(inside.width()) * inside.height())
           + " pixels show otherwise, the first at " + std::to_string(first.x()) + "," + std::to_string(first.y())
           + " of its client";
}

// A folder of its own for the second start, holding the files of ProgramDir; false where they
// could not be copied.
bool CopyFiles(const QString& ProgramDir, const QTemporaryDir& Copy)
{
    if (!Copy.isValid())
        return false;
    for (const QFileInfo& file : QDir(ProgramDir).entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), Copy.filePath(file.fileName())))
            return false;
    return true;
}

// What ExpectStartupAsInAPlainRun fails with; empty with Skip set where it cannot run here.
std::string StartupDifferences(const std::string& BinDir, const std::string& Name, const std::string& ProgramDir,
                               QSize Size, std::size_t Count, TDesktopLook Look, std::string& Skip)
{
    if (Skip = MissingForLook(Look); !Skip.empty())
        return {};
    const QTemporaryDir config, lookDir;
    QProcessEnvironment variables;
    std::string error;
    if (!CopyFiles(QString::fromStdString(ProgramDir), lookDir))
        return "the files of " + ProgramDir + " could not be copied for the second start";
    if (!config.isValid() || !AddLookVariables(Look, config.path(), variables, error))
        return error.empty() ? "no temporary folder for the desktop's settings" : error;

    TXDesktop plainDesktop, lookDesktop;
    TStart plain, under;
    if (!Start(plainDesktop, BinDir, Name, ProgramDir, Size, Count, plain, Skip, error))
        return Skip.empty() ? "plain: " + error : std::string();
    lookDesktop.AddProgramVariables(variables);
    if (!Start(lookDesktop, BinDir, Name, lookDir.path().toStdString(), Size, Count, under, Skip, error))
        return Skip.empty() ? DesktopLookName(Look) + ": " + error : std::string();
    if (const std::string fault = SetUpFault(lookDesktop, variables); !fault.empty())
        return "the check of the set-up " + DesktopLookName(Look) + " on the program's desktop: " + fault;

    std::string differences;
    if (plain.Windows.size() != under.Windows.size())
        differences += "the program shows " + std::to_string(under.Windows.size())
                       + " windows where the plain run shows " + std::to_string(plain.Windows.size()) + "\n";
    for (const TXClient& window : plain.Windows) {
        const std::string name = "\"" + window.Name.toStdString() + "\"";
        const TXClient* other = FindClient(under.Windows, window.Name);
        if (!other) {
            differences += name + " is not shown\n";
            continue;
        }
        if (other->Client != window.Client || other->Frame != window.Frame) {
            differences += name + " stands elsewhere or sizes otherwise\n";
            continue;
        }
        if (const std::string shown = PictureDifference(plain.Screen, under.Screen, window.Client); !shown.empty())
            differences += name + ": " + shown + "\n";
    }
    if (differences.empty())
        return {};
    return "under the " + DesktopLookName(Look) + ":\n" + differences + "plain:\n" + Describe(plain.Windows)
           + "under it:\n" + Describe(under.Windows);
}
} // namespace

void ExpectStartupAsInAPlainRun(const std::string& BinDir, const std::string& Name, const std::string& ProgramDir,
                                QSize Size, std::size_t Count, TDesktopLook Look)
{
    std::string skip;
    const std::string differences = StartupDifferences(BinDir, Name, ProgramDir, Size, Count, Look, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    EXPECT_TRUE(differences.empty()) << differences;
}
