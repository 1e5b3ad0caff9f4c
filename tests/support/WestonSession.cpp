/*
 * Runs a headless weston compositor with XWayland in the Runtime folder, so that tests can start
 * Qt programs on Wayland and reach their X windows. Start checks the needed packages, launches
 * weston and reads its log until it names the X display it took; Environment then passes children
 * the Wayland socket and that display. XWindowNames and Screenshot query the running session
 * through xwininfo and weston-screenshooter in that environment, so they need a Start that
 * succeeded. The destructor ends the compositor where one was started.
 */
#include "WestonSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>

#include "ToolOutput.h"

namespace {
// Empty when everything the session needs is installed, else a sentence naming the packages.
std::string MissingPackages()
{
    // The Wayland platform plugin is looked for as a file in this Qt's plugins folder; its leading
    // slash makes MissingNeeds test it as a path.
    const std::string plugin =
        (QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so").toStdString();
    return MissingNeeds({{"weston", "weston"},
                         {"Xwayland", "xwayland"},
                         {"weston-screenshooter", "weston"},
                         {"xwininfo", "x11-utils"},
                         {plugin, "qt6-wayland"}});
}
} // namespace

TWestonSession::~TWestonSession()
{
    if (!Compositor)
        return;
    // weston ends XWayland and its shell clients with itself.
    EndProcess(*Compositor, 5000);
}

bool TWestonSession::Start(QSize Size, std::string& Skip, std::string& Error)
{
    Skip = MissingPackages();
    if (!Skip.empty())
        return false;
    if (!Runtime.isValid()) {
        Error = "no temporary directory for XDG_RUNTIME_DIR";
        return false;
    }
    // Wayland clients expect XDG_RUNTIME_DIR to be readable by its owner alone.
    QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The socket is made inside Runtime, so its fixed name is reached only through the
    // XDG_RUNTIME_DIR given with it.
    Socket = "wayland-zm";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", Runtime.path());
    Compositor = std::make_unique<QProcess>();
    Compositor->setProcessEnvironment(env);
    Compositor->setProcessChannelMode(QProcess::MergedChannels);
    // The headless backend with pixman needs no GPU or screen; --idle-time=0 keeps the output from
    // blanking, which would spoil screenshots.
    Compositor->start("weston", {"--backend=headless-backend.so", "--use-pixman",
                                 QString("--width=%1").arg(Size.width()), QString("--height=%1").arg(Size.height()),
                                 "--xwayland", "--socket=" + Socket, "--debug", "--no-config", "--idle-time=0"});
    // weston takes the first free X display and names it in its log.
    static const QRegularExpression listening(R"(xserver listening on display (:\d+))");
    QString log;
    QElapsedTimer clock;
    clock.start();
    // Polls in steps of 200 ms for up to 15 s, stopping early where weston exits; the whole log so
    // far is matched each time, as the line may come split across reads.
    while (Display.isEmpty() && clock.elapsed() < 15000 && Compositor->state() != QProcess::NotRunning) {
        Compositor->waitForReadyRead(200);
        log += QString::fromLocal8Bit(Compositor->readAll());
        Display = listening.match(log).captured(1);
    }
    // Both must be there: the display for X clients, the socket file for Wayland ones.
    if (Display.isEmpty() || !QFile::exists(Runtime.filePath(Socket))) {
        Error = "weston did not start with XWayland:\n" + log.toStdString();
        return false;
    }
    return true;
}

QProcessEnvironment TWestonSession::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", Runtime.path());
    env.insert("WAYLAND_DISPLAY", Socket);
    env.insert("DISPLAY", Display);
    env.insert("XDG_SESSION_TYPE", "wayland");
    // Removed so that a child neither takes the parent's offscreen platform nor its test screen
    // size.
    env.remove("QT_QPA_PLATFORM");
    env.remove("ZM_TEST_SCREEN");
    return env;
}

// Matches the windows whose WM_CLASS class equals Class, escaped so that its characters count
// literally, and captures the window's name: for the sample line with Class ZmEditII it yields
// Map.
QStringList TWestonSession::XWindowNames(const QString& Class) const
{
    // Lines as 0x400006 "Map": ("ZmEditII" "ZmEditII")  1160x900+38+59  +486+181
    const QRegularExpression window(R"re(^\s*0x[0-9a-fA-F]+ "(.*)": \("[^"]*" ")re" + QRegularExpression::escape(Class)
                                        + R"re("\))re",
                                    QRegularExpression::MultilineOption);
    QStringList names;
    // Each call runs xwininfo afresh; where it hangs, the empty output gives no names.
    const QString tree = ToolOutput("xwininfo", {"-root", "-tree"}, Environment());
    for (auto it = window.globalMatch(tree); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

QImage TWestonSession::Screenshot() const
{
    // weston-screenshooter writes wayland-screenshot-<time>.png into its working directory.
    const QString dir = Runtime.filePath("shots");
    // Cleared first so that exactly one screenshot is found; none or several give a null image.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    ToolOutput("weston-screenshooter", {}, Environment(), dir);
    const QStringList shots = QDir(dir).entryList({"wayland-screenshot-*.png"}, QDir::Files);
    return shots.size() == 1 ? QImage(QDir(dir).filePath(shots.front())) : QImage();
}
