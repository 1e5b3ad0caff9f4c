#pragma once
// A record of how the windows stand and what they draw, written by a test run in a child process
// so that its parent can hold it against another run's: under another desktop set-up every window
// must stand, size and read exactly as in a plain run. One line for each window checked (its
// state and geometry), for each visible control (by a path of class, object name and index from
// its window) and for each text drawn (the box of its ink); a picture is logged as checksums of
// its blocks, so that a difference names its place.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QWidget;

// Names the file the log is appended to; no log is written where it is not set.
inline const QString LayoutLogVariable = QStringLiteral("ZM_TEST_LAYOUT_LOG");

// A text as a window drew it, Box in the window's coordinates.
struct TDrawnText {
    const QWidget* Widget = nullptr;
    QString Text;
    QRect Box;
};

// True where this run writes a log.
bool LoggingLayout();
// Appends Window as it stands in State, with the Texts it drew.
void LogLayout(const QWidget* Window, const std::string& State, const std::vector<TDrawnText>& Texts);
// Appends checksums of Picture, in blocks of 128 x 128 pixels.
void LogPicture(const QImage& Picture, const std::string& Name);

// The lines of the log at Path; empty where there is none.
QStringList ReadLayoutLog(const QString& Path);
// Empty where Other holds the lines of Plain; else how many differ and the first few of them, each
// with the state it belongs to and both lines, Other's under the name OtherName.
std::string LayoutDifferences(const QStringList& Plain, const QStringList& Other, const std::string& OtherName);
