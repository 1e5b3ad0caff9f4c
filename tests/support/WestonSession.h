#pragma once
// A Wayland session for the tests: weston's headless back end, drawing with pixman into a screen
// of a chosen size, with XWayland, in a runtime directory of its own. What a program shows is read
// from the X server (its windows, when it runs as an X11 client) or from the compositor's own
// screenshot (weston-screenshooter, which weston allows with --debug).

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

class TWestonSession {
public:
    TWestonSession() = default;
    ~TWestonSession();
    TWestonSession(const TWestonSession&) = delete;
    TWestonSession& operator=(const TWestonSession&) = delete;

    // Starts the compositor and waits for it to name XWayland's display. Skip says which package
    // is missing, Error what failed; false with either set.
    bool Start(QSize Size, std::string& Skip, std::string& Error);

    // A program of this session as a desktop starts it: DISPLAY, WAYLAND_DISPLAY and
    // XDG_SESSION_TYPE set, no platform chosen.
    QProcessEnvironment Environment() const;
    // The captions of the X server's windows of class Class, in the server's order.
    QStringList XWindowNames(const QString& Class) const;
    // The compositor's picture of its screen; null when the screenshot failed.
    QImage Screenshot() const;

private:
    QTemporaryDir Runtime; // XDG_RUNTIME_DIR, owner only, as the Wayland socket needs
    std::unique_ptr<QProcess> Compositor;
    QString Socket, Display;
};
