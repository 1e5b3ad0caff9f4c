#pragma once
// A real X11 desktop for the tests that need a window manager: a virtual X server (Xvfb) of a
// chosen size on a display of its own, with one of the window managers map makers run (openbox,
// GNOME's mutter, XFCE's xfwm4) or none. The windows of a program
// started on it are read as the window manager keeps them: each client's place, the frame it drew
// (_NET_FRAME_EXTENTS) and the stacking order. Input is sent with xdotool, window manager commands
// with wmctrl.

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuiltProgram.h"

// Each window manager as a test names it. twm reparents every window into a frame of its own
// but announces none (no EWMH at all).
enum class TWindowManager { Openbox, Mutter, Xfwm4, Twm, None };
// The window managers that a test of what depends on the window manager runs under.
inline constexpr TWindowManager CommonWindowManagers[] = {TWindowManager::Openbox, TWindowManager::Mutter,
                                                         TWindowManager::Xfwm4};
// "openbox", "mutter", "xfwm4", "twm", "none".
std::string WindowManagerName(TWindowManager Manager);
// The name of a test run under the window manager it is given.
std::string WindowManagerTestName(const ::testing::TestParamInfo<TWindowManager>& Info);

struct TXClient {
    QString Id;      // the client window, as "0x..."
    QString Name;    // WM_NAME
    QRect Client;    // the client area on the screen
    QMargins Frame;  // left, top, right, bottom as the window manager draws them
    bool Above = false; // _NET_WM_STATE_ABOVE
    bool SkipTaskbar = false; // _NET_WM_STATE_SKIP_TASKBAR
    bool SkipPager = false; // _NET_WM_STATE_SKIP_PAGER
    bool FullScreen = false; // _NET_WM_STATE_FULLSCREEN
    bool Hidden = false; // _NET_WM_STATE_HIDDEN: minimised
    bool Viewable = false; // mapped, its parents too
    QString TransientFor; // the window it belongs to (WM_TRANSIENT_FOR), "0x..."; empty when none
    // The smallest and largest client size it asks for (WM_NORMAL_HINTS); empty when not given.
    QSize MinSize, MaxSize;
    QRect Outer() const { return Client.marginsAdded(Frame); }
};

class TXDesktop {
public:
    explicit TXDesktop(TWindowManager Manager = TWindowManager::Openbox) : WindowManager(Manager) {}
    ~TXDesktop();
    TXDesktop(const TXDesktop&) = delete;
    TXDesktop& operator=(const TXDesktop&) = delete;

    // Copies the built program Name from BinDir into ProgramDir (beside the settings the test
    // wrote there), starts a desktop of Size and the program on it, for as long as the desktop
    // runs, and waits for its start-up windows: Count of them (0: at least one), each framed and
    // standing still. The reading; Skip says why the test cannot run here (a tool missing, the
    // program not built), Error what failed.
    std::vector<TXClient> StartBuiltProgram(const std::string& BinDir, const std::string& Name,
                                            const std::string& ProgramDir, QSize Size, std::size_t Count,
                                            std::string& Skip, std::string& Error);

    // The program StartBuiltProgram started; nullptr before.
    TRunningProgram* Program() const { return Launched.get(); }

    // Starts a desktop of Size alone, for a program the test starts itself; false with Skip (a
    // tool missing) or Error set.
    bool StartDesktop(QSize Size, std::string& Skip, std::string& Error);
    // The environment of a Qt program shown on this desktop.
    QProcessEnvironment Environment() const;
    // Variables that the programs StartBuiltProgram starts get on purpose, over Environment()'s
    // (a desktop set-up's look).
    void AddProgramVariables(const QProcessEnvironment& Variables);
    // What the screen shows now, as the server holds it; null where it cannot be read.
    QImage Screen() const;
    // The managed windows in stacking order, bottom first.
    std::vector<TXClient> Clients() const;
    // Waits up to Ms for Ready to hold for the managed windows and for them to stand still (two
    // readings alike); the last reading.
    std::vector<TXClient> WaitFor(const std::function<bool(const std::vector<TXClient>&)>& Ready, int Ms = 15000) const;
    // Reads the managed windows for Ms: the first reading for which Holds fails, else the last.
    std::vector<TXClient> WatchFor(const std::function<bool(const std::vector<TXClient>&)>& Holds, int Ms) const;
    // The window that has the focus (_NET_ACTIVE_WINDOW), "0x..."; empty when none.
    QString ActiveWindow() const;

    // Moves the pointer to Screen without a click.
    void MovePointer(QPoint Screen) const;
    // Button 1 is the left, 3 the right.
    void Click(QPoint Screen, int Button = 1) const;
    // Moves the client's frame to Frame as a user dragging it would (the window manager moves it).
    void MoveFrame(const TXClient& Client, QPoint Frame) const;
    // Shows a client full screen, without a frame, or back in its frame, as the window manager's
    // command does: the frame changes while the window is shown.
    void SetFullScreen(const TXClient& Client, bool FullScreen) const;
    // xdotool key names: "Down", "Return", "Escape", "Right".
    void Key(const QString& Name) const;
    // Asks the window manager to close the client window Id (_NET_CLOSE_WINDOW, as a pager or
    // the close button does) or to minimise it (WM_CHANGE_STATE, as the minimise button does).
    void Close(const QString& Id) const;
    void Minimise(const QString& Id) const;

private:
    // The server with one screen of Size and the window manager; false with Error set.
    bool Start(QSize Size, std::string& Error);
    std::vector<TXClient> Launch(const std::string& Program, std::size_t Count, std::string& Error);
    QString Run(const QString& Program, const QStringList& Arguments) const;
    std::unique_ptr<QProcess> Server, Manager;
    std::unique_ptr<TRunningProgram> Launched;
    QProcessEnvironment ProgramVariables;
    QTemporaryDir Settings; // the window manager's own settings, where it takes a file; the screen's file
    QString DisplayName;
    TWindowManager WindowManager;
};

// The first client named Name (an empty name matches a window without a caption); nullptr when none.
const TXClient* FindClient(const std::vector<TXClient>& Clients, const QString& Name);
// Position of the client named Name in the stacking order (0 at the bottom), -1 when none.
int StackingIndex(const std::vector<TXClient>& Clients, const QString& Name);
// The same for the client window Id ("0x..."), whatever its caption is now.
int StackingIndexOfId(const std::vector<TXClient>& Clients, const QString& Id);
// The clients whose frame reaches past a screen of Size, described; empty when none does.
std::string FramesOutside(const std::vector<TXClient>& Clients, QSize Size);
// "name 1280x800+0+0 frame 1,20,1,1" lines for failure messages.
std::string Describe(const std::vector<TXClient>& Clients);
