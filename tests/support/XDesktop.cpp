#include "XDesktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <sstream>

#include "ToolOutput.h"
#include "XwdImage.h"

namespace {
const TNeed Tools[] = {{"Xvfb", "xvfb"}, {"xprop", "x11-utils"}, {"xwininfo", "x11-utils"},
                       {"xev", "x11-utils"}, {"xdotool", "xdotool"}, {"wmctrl", "wmctrl"}};

// How a window manager is started: mutter and xfwm4 want a session bus (xfwm4 its settings store
// on it), which dbus-launch starts for them and ends with the X server.
// A window manager is up once it has set its Ready property on the root window.
struct TManagerCommand {
    QString Program;
    QStringList Arguments;
    std::vector<TNeed> Needs;
    QString Ready = "_NET_SUPPORTING_WM_CHECK";
};

// twm without settings has the user place every new window with the mouse; its fonts are the one
// every X server has.
const char* const TwmSettings = "RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n"
                                "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                                "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n";

TManagerCommand ManagerCommand(TWindowManager Manager, const QString& SettingsDir)
{
    switch (Manager) {
    case TWindowManager::Openbox:
        return {"openbox", {}, {{"openbox", "openbox"}}};
    case TWindowManager::Twm:
        return {"twm", {"-f", SettingsDir + "/twmrc"}, {{"twm", "twm"}}, "_MIT_PRIORITY_COLORS"};
    case TWindowManager::Mutter:
        return {"dbus-launch",
                {"--exit-with-x11", "mutter", "--x11", "--replace", "--sm-disable"},
                {{"mutter", "mutter"}, {"dbus-launch", "dbus-x11"}}};
    case TWindowManager::Xfwm4:
        return {"dbus-launch",
                {"--exit-with-x11", "xfwm4", "--replace", "--compositor=off", "--sm-client-disable"},
                {{"xfwm4", "xfwm4"},
                 {"dbus-launch", "dbus-x11"},
                 {"/usr/share/dbus-1/services/org.xfce.Xfconf.service", "xfconf"}}};
    case TWindowManager::None:
        break;
    }
    return {};
}

// The value after "NAME(TYPE) = " (or "NAME(WINDOW): ") in xprop's output, empty when the
// property is not set.
QString PropertyValue(const QString& Output, const QString& Name)
{
    const QRegularExpression line("^" + QRegularExpression::escape(Name) + R"(\([A-Z_0-9]+\)(?: = ?|: )(.*)$)",
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(Output);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// "LABEL: W by H" of xprop's WM_NORMAL_HINTS lines; empty when the line is not there.
QSize SizeHint(const QString& Output, const QString& Label)
{
    const QRegularExpression line(QRegularExpression::escape(Label) + R"(:\s*(\d+) by (\d+))");
    const QRegularExpressionMatch m = line.match(Output);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// A window id as xprop writes it.
const QRegularExpression WindowIdPattern(R"(0x[0-9a-fA-F]+)");

// The window id in a WINDOW property's value ("window id # 0x..."); empty when there is none.
QString WindowId(const QString& Value)
{
    return WindowIdPattern.match(Value).captured(0);
}

int Field(const QString& Output, const QString& Label)
{
    const QRegularExpression line(QRegularExpression::escape(Label) + R"(:\s+(-?\d+))");
    return line.match(Output).captured(1).toInt();
}

void Stop(std::unique_ptr<QProcess>& P)
{
    if (!P)
        return;
    EndProcess(*P);
    P.reset();
}

// A window of the desktop's own, shown by xev, which writes the events of its window: the
// "ReparentNotify" one names the frame the window manager put it in.
struct TProbe {
    std::unique_ptr<QProcess> Process = std::make_unique<QProcess>();
    QString Output;
    // What it wrote so far.
    QString Read()
    {
        Process->waitForReadyRead(0);
        return Output += QString::fromLocal8Bit(Process->readAllStandardOutput());
    }
};

// The probe's window ("Outer window is 0x...") and the frame it was put in; empty while unknown.
QString ProbeWindow(const QString& Output)
{
    static const QRegularExpression outer(R"(Outer window is (0x[0-9a-fA-F]+))");
    return outer.match(Output).captured(1);
}

QString ProbeFrame(const QString& Output)
{
    static const QRegularExpression reparent(R"(ReparentNotify event[^\n]*\n[^\n]*parent (0x[0-9a-fA-F]+))");
    return reparent.match(Output).captured(1);
}

// A window manager that has announced itself may not manage new windows yet: openbox announces
// itself before it loads its theme's fonts and its menus, and a window mapped in that time is
// left unmanaged, its map request unread until some other event reaches openbox. So the manager
// counts as ready once it has framed a window of the desktop's own. Another is shown every half
// second, which also wakes a manager that sits on an earlier one. They are all closed, and gone
// from the manager's client list, before the desktop is handed over. False with Error set.
bool FramesAWindow(const QProcessEnvironment& Env, std::string& Error)
{
    std::vector<TProbe> probes;
    QElapsedTimer clock;
    clock.start();
    bool framed = false;
    while (!framed && clock.elapsed() < 10000) {
        if (clock.elapsed() >= qint64(probes.size()) * 500) {
            probes.emplace_back();
            probes.back().Process->setProcessEnvironment(Env);
            probes.back().Process->start("xev", {"-event", "structure", "-name", "desktop probe"});
        }
        QThread::msleep(50);
        for (TProbe& p : probes)
            framed = framed || !ProbeFrame(p.Read()).isEmpty();
    }
    for (TProbe& p : probes)
        EndProcess(*p.Process);
    if (!framed) {
        Error += "it framed no window in 10 s. ";
        return false;
    }
    auto left = [&probes, &Env] {
        QStringList listed;
        const QString list = ToolOutput("xprop", {"-root", "_NET_CLIENT_LIST"}, Env);
        for (auto it = WindowIdPattern.globalMatch(list); it.hasNext();)
            listed << it.next().captured(0);
        for (TProbe& p : probes) {
            const QString frame = ProbeFrame(p.Read());
            if (listed.contains(ProbeWindow(p.Output))
                || (!frame.isEmpty() && !ToolOutput("xwininfo", {"-id", frame}, Env).isEmpty()))
                return true;
        }
        return false;
    };
    clock.restart();
    while (left()) {
        if (clock.elapsed() > 10000) {
            Error += "the windows it framed at its start stayed on the desktop. ";
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// Empty when every program the desktop needs is installed, else a sentence naming the missing.
std::string MissingTools(TWindowManager Manager)
{
    std::vector<TNeed> needs(std::begin(Tools), std::end(Tools));
    const std::vector<TNeed> manager = ManagerCommand(Manager, {}).Needs;
    needs.insert(needs.end(), manager.begin(), manager.end());
    const std::string missing = MissingNeeds(needs);
    return missing.empty() ? missing : missing + " (scripts/install-deps.sh --tests installs them)";
}
} // namespace

std::string WindowManagerName(TWindowManager Manager)
{
    switch (Manager) {
    case TWindowManager::Openbox:
        return "openbox";
    case TWindowManager::Mutter:
        return "mutter";
    case TWindowManager::Xfwm4:
        return "xfwm4";
    case TWindowManager::Twm:
        return "twm";
    case TWindowManager::None:
        break;
    }
    return "none";
}

std::string WindowManagerTestName(const ::testing::TestParamInfo<TWindowManager>& Info)
{
    return WindowManagerName(Info.param);
}

TXDesktop::~TXDesktop()
{
    Launched.reset();
    Stop(Manager);
    Stop(Server);
}

std::vector<TXClient> TXDesktop::StartBuiltProgram(const std::string& BinDir, const std::string& Name,
                                                   const std::string& ProgramDir, QSize Size, std::size_t Count,
                                                   std::string& Skip, std::string& Error)
{
    const std::string program = CopyBuiltProgram(BinDir, Name, ProgramDir);
    if (program.empty()) {
        Skip = Name + " is not built in " + BinDir;
        return {};
    }
    if (!StartDesktop(Size, Skip, Error))
        return {};
    return Launch(program, Count, Error);
}

bool TXDesktop::StartDesktop(QSize Size, std::string& Skip, std::string& Error)
{
    Skip = MissingTools(WindowManager);
    return Skip.empty() && Start(Size, Error);
}

bool TXDesktop::Start(QSize Size, std::string& Error)
{
    Server = std::make_unique<QProcess>();
    // The server picks a free display itself and writes its number to the descriptor given.
    // The server keeps its screen in a file, which Screen() reads.
    Server->start("Xvfb", {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(Size.width()).arg(Size.height()),
                           "-nolisten", "tcp", "-fbdir", Settings.path()});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 15000 && Server->state() != QProcess::NotRunning) {
        Server->waitForReadyRead(200);
        number += Server->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        Error = "Xvfb did not start: " + Server->readAllStandardError().toStdString();
        return false;
    }
    DisplayName = ":" + QString::fromLatin1(number.trimmed());
    if (WindowManager == TWindowManager::None)
        return true;
    // The window manager is up once it has announced itself on the root window and framed a
    // window. On a machine whose every core is busy a start now and then never gets there: it is
    // started again.
    const TManagerCommand command = ManagerCommand(WindowManager, Settings.path());
    if (WindowManager == TWindowManager::Twm) {
        QFile settings(Settings.filePath("twmrc"));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(TwmSettings) < 0) {
            Error = "the settings of twm could not be written";
            return false;
        }
    }
    QProcessEnvironment env = Environment();
    // A bus of its own, without the accessibility bus GTK would start on it, and settings in memory.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.insert("NO_AT_BRIDGE", "1");
    env.insert("GSETTINGS_BACKEND", "memory");
    std::string errors;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Manager = std::make_unique<QProcess>();
        Manager->setProcessEnvironment(env);
        Manager->start(command.Program, command.Arguments);
        Manager->waitForStarted(10000);
        clock.restart();
        bool announced = false;
        while (!announced && clock.elapsed() < 10000 && Manager->state() == QProcess::Running) {
            // xprop names a property that is set with its type ("NAME(TYPE)"), an unset one without.
            announced = Run("xprop", {"-root", command.Ready}).startsWith(command.Ready + "(");
            if (!announced)
                QThread::msleep(100);
        }
        if (announced && FramesAWindow(env, errors))
            return true;
        errors += Manager->readAllStandardError().toStdString();
        Stop(Manager);
    }
    Error = WindowManagerName(WindowManager) + " did not start on " + DisplayName.toStdString() + ": " + errors;
    return false;
}

std::vector<TXClient> TXDesktop::Launch(const std::string& Program, std::size_t Count, std::string& Error)
{
    QProcessEnvironment env = Environment();
    env.insert(ProgramVariables);
    Launched = std::make_unique<TRunningProgram>(Program, env);
    if (!Launched->Started()) {
        Error = Program + " did not start";
        return {};
    }
    auto ready = [Count](const std::vector<TXClient>& C) {
        for (const TXClient& c : C)
            if (c.Frame.top() <= 0)
                return false;
        return Count == 0 ? !C.empty() : C.size() == Count;
    };
    std::vector<TXClient> shown = WaitFor(ready);
    if (!ready(shown))
        Error = "the program showed " + std::to_string(shown.size()) + " framed windows where "
              + (Count == 0 ? std::string("some") : std::to_string(Count)) + " were expected:\n" + Describe(shown)
              + Launched->Errors();
    return shown;
}

QProcessEnvironment TXDesktop::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", DisplayName);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("ZM_TEST_SCREEN");
    return env;
}

void TXDesktop::AddProgramVariables(const QProcessEnvironment& Variables)
{
    ProgramVariables.insert(Variables);
}

QImage TXDesktop::Screen() const
{
    return ReadXwdFile(Settings.filePath("Xvfb_screen0"));
}

QString TXDesktop::Run(const QString& Program, const QStringList& Arguments) const
{
    return ToolOutput(Program, Arguments, Environment());
}

std::vector<TXClient> TXDesktop::Clients() const
{
    std::vector<TXClient> clients;
    // xfwm4 announces the stacking order only once it has restacked a window: a lone window
    // stands only in the plain client list.
    const QString lists = Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST"});
    QString list = PropertyValue(lists, "_NET_CLIENT_LIST_STACKING");
    if (list.isEmpty())
        list = PropertyValue(lists, "_NET_CLIENT_LIST");
    for (auto it = WindowIdPattern.globalMatch(list); it.hasNext();) {
        TXClient c;
        c.Id = it.next().captured(0);
        const QString props = Run("xprop", {"-id", c.Id, "WM_NAME", "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
                                            "WM_NORMAL_HINTS", "WM_TRANSIENT_FOR"});
        QString name = PropertyValue(props, "WM_NAME");
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        c.Name = name;
        const QStringList extents = PropertyValue(props, "_NET_FRAME_EXTENTS").split(',', Qt::SkipEmptyParts);
        if (extents.size() == 4) // left, right, top, bottom
            c.Frame = QMargins(extents[0].toInt(), extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
        const QString states = PropertyValue(props, "_NET_WM_STATE");
        c.Above = states.contains("_NET_WM_STATE_ABOVE");
        c.SkipTaskbar = states.contains("_NET_WM_STATE_SKIP_TASKBAR");
        c.SkipPager = states.contains("_NET_WM_STATE_SKIP_PAGER");
        c.FullScreen = states.contains("_NET_WM_STATE_FULLSCREEN");
        c.Hidden = states.contains("_NET_WM_STATE_HIDDEN");
        c.TransientFor = WindowId(PropertyValue(props, "WM_TRANSIENT_FOR"));
        c.MinSize = SizeHint(props, "program specified minimum size");
        c.MaxSize = SizeHint(props, "program specified maximum size");
        const QString info = Run("xwininfo", {"-id", c.Id});
        c.Client = QRect(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"), Field(info, "Width"),
                         Field(info, "Height"));
        c.Viewable = info.contains("Map State: IsViewable");
        clients.push_back(c);
    }
    return clients;
}

std::vector<TXClient> TXDesktop::WaitFor(const std::function<bool(const std::vector<TXClient>&)>& Ready, int Ms) const
{
    auto same = [](const std::vector<TXClient>& A, const std::vector<TXClient>& B) {
        if (A.size() != B.size())
            return false;
        for (std::size_t i = 0; i < A.size(); ++i)
            if (A[i].Id != B[i].Id || A[i].Client != B[i].Client || A[i].Frame != B[i].Frame)
                return false;
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    std::vector<TXClient> last = Clients();
    while (clock.elapsed() < Ms) {
        QThread::msleep(250);
        std::vector<TXClient> now = Clients();
        const bool settled = same(now, last);
        last = std::move(now);
        if (settled && Ready(last))
            return last;
    }
    return last;
}

std::vector<TXClient> TXDesktop::WatchFor(const std::function<bool(const std::vector<TXClient>&)>& Holds,
                                          int Ms) const
{
    QElapsedTimer clock;
    clock.start();
    std::vector<TXClient> now = Clients();
    while (Holds(now) && clock.elapsed() < Ms) {
        QThread::msleep(100);
        now = Clients();
    }
    return now;
}

QString TXDesktop::ActiveWindow() const
{
    const QString id = WindowId(PropertyValue(Run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}), "_NET_ACTIVE_WINDOW"));
    return id == "0x0" ? QString() : id;
}

void TXDesktop::MovePointer(QPoint Screen) const
{
    Run("xdotool", {"mousemove", QString::number(Screen.x()), QString::number(Screen.y())});
}

void TXDesktop::Click(QPoint Screen, int Button) const
{
    Run("xdotool",
        {"mousemove", QString::number(Screen.x()), QString::number(Screen.y()), "click", QString::number(Button)});
}

void TXDesktop::MoveFrame(const TXClient& Client, QPoint Frame) const
{
    // xdotool places the client; the frame around it stays as drawn.
    const QPoint client = Frame + QPoint(Client.Frame.left(), Client.Frame.top());
    Run("xdotool", {"windowmove", Client.Id, QString::number(client.x()), QString::number(client.y())});
}

void TXDesktop::SetFullScreen(const TXClient& Client, bool FullScreen) const
{
    Run("wmctrl", {"-i", "-r", Client.Id, "-b", FullScreen ? "add,fullscreen" : "remove,fullscreen"});
}

void TXDesktop::Key(const QString& Name) const
{
    Run("xdotool", {"key", Name});
}

void TXDesktop::Close(const QString& Id) const
{
    Run("wmctrl", {"-i", "-c", Id});
}

void TXDesktop::Minimise(const QString& Id) const
{
    Run("xdotool", {"windowminimize", Id});
}

const TXClient* FindClient(const std::vector<TXClient>& Clients, const QString& Name)
{
    for (const TXClient& c : Clients)
        if (c.Name == Name)
            return &c;
    return nullptr;
}

namespace {
int StackingIndexWhere(const std::vector<TXClient>& Clients, const std::function<bool(const TXClient&)>& Is)
{
    for (std::size_t i = 0; i < Clients.size(); ++i)
        if (Is(Clients[i]))
            return int(i);
    return -1;
}
} // namespace

int StackingIndex(const std::vector<TXClient>& Clients, const QString& Name)
{
    return StackingIndexWhere(Clients, [&Name](const TXClient& C) { return C.Name == Name; });
}

int StackingIndexOfId(const std::vector<TXClient>& Clients, const QString& Id)
{
    return StackingIndexWhere(Clients, [&Id](const TXClient& C) { return C.Id == Id; });
}

std::string FramesOutside(const std::vector<TXClient>& Clients, QSize Size)
{
    std::vector<TXClient> outside;
    for (const TXClient& c : Clients)
        if (!QRect(QPoint(0, 0), Size).contains(c.Outer()))
            outside.push_back(c);
    return Describe(outside);
}

std::string Describe(const std::vector<TXClient>& Clients)
{
    std::ostringstream out;
    for (const TXClient& c : Clients) {
        const QRect o = c.Outer();
        out << "\"" << c.Name.toStdString() << "\" frame " << o.width() << "x" << o.height() << "+" << o.x() << "+"
            << o.y() << " (client " << c.Client.width() << "x" << c.Client.height() << "+" << c.Client.x() << "+"
            << c.Client.y() << ") " << c.Id.toStdString() << (c.Above ? " above" : "") << (c.Hidden ? " hidden" : "")
            << (c.Viewable ? "" : " unmapped") << (c.SkipTaskbar ? " skip-taskbar" : "")
            << (c.SkipPager ? " skip-pager" : "")
            << (c.TransientFor.isEmpty() ? "" : " for " + c.TransientFor.toStdString()) << "\n";
    }
    return out.str();
}
