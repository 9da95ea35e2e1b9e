#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "QtTempFolder.h"

// A private X desktop for tests that need what the offscreen platform lacks:
// a window manager, focus, activation and real placement. Start() runs Xvfb
// on the first free display of a range and openbox on it; Stop() (and the
// destructor) ends exactly those two processes, by their pids. Both also end
// when the test process dies, so a crashed test leaves nothing behind.
//
// Display range: OBTURON3_TEST_DISPLAYS="first-last" (default 500-599). A
// display whose lock file or socket exists is skipped; a display taken by
// another process between the check and the start is skipped too.
//
// Typical use (the program run as a user would, driven with xdotool):
//
//     DesktopSession desktop;
//     ASSERT_TRUE(desktop.Start()) << desktop.Error();
//     DesktopProgram program(desktop, OBTURON3_PROGRAM);
//     ASSERT_TRUE(program.Start({photoPath}));
//     const QString window = program.WaitForWindow("Obturon3");
//     desktop.Xdotool({"windowactivate", "--sync", window});
//     desktop.Xdotool({"key", "ctrl+o"});
//     desktop.WaitUntil([&] { return program.Windows("^Erreur$").size() == 1; });
//     desktop.Screenshot("/tmp/shot.png");
//
// Window ids are xdotool's: decimal numbers, as text.
class DesktopSession {
public:
    struct Options {
        int width = 1280;
        int height = 1024;
        bool windowManager = true;  // false: Xvfb alone
    };

    DesktopSession();
    explicit DesktopSession(Options options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts Xvfb and (unless told not to) openbox, and waits until openbox
    // manages the screen. False, with Error() saying why, on failure.
    bool Start();
    // Ends openbox then Xvfb; does nothing when not started.
    void Stop();
    bool Running() const;
    QString Error() const { return m_error; }

    // ":N".
    QString Display() const { return m_display; }
    // The test process's environment for a program shown on this desktop:
    // DISPLAY set, QT_QPA_PLATFORM=xcb (never the offscreen platform the
    // other tests use), no Wayland.
    QProcessEnvironment Environment() const;

    // Runs a tool on this desktop and waits for it (at most `timeoutMs`);
    // returns its standard output, trimmed. `status` gets its exit status,
    // -1 when it could not run or was ended for taking too long.
    QString Run(const QString& program, const QStringList& arguments, int* status = nullptr,
                int timeoutMs = 15000) const;
    QString Xdotool(const QStringList& arguments, int* status = nullptr) const;

    // Screen shot of the whole screen as PNG (ImageMagick's import).
    bool Screenshot(const QString& pngPath) const;

    // The active window's id ("" when none), a window's title and outer
    // rectangle as the window manager placed it (frame included).
    QString ActiveWindow() const;
    QString WindowName(const QString& window) const;
    QRect WindowFrame(const QString& window) const;
    // Its client rectangle, in screen coordinates, frame excluded.
    QRect WindowGeometry(const QString& window) const;

    // Lets `condition` become true, checking every 50 ms, for at most
    // `timeoutMs`; returns its last value.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
    // Waits `milliseconds` (processing the test process's own events).
    static void Pause(int milliseconds);

private:
    bool StartServer(int display);
    bool StartWindowManager();
    bool WindowManagerRunning() const;
    static void End(std::unique_ptr<QProcess>& process);

    Options m_options;
    QString m_display;
    QString m_error;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
};

// The built desktop program run on a DesktopSession as a child process, with
// a settings folder of its own (XDG_CONFIG_HOME, removed when destroyed) and
// its standard error kept there. Ends it (by pid) when destroyed.
class DesktopProgram {
public:
    DesktopProgram(const DesktopSession& desktop, QString programPath);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Extra variables for the program (set before Start()).
    void SetEnvironment(const QString& name, const QString& value);
    bool Start(const QStringList& arguments = {});
    qint64 Pid() const;
    bool Running() const;

    // Visible windows of the program whose title matches the regular
    // expression, as xdotool ids.
    QStringList Windows(const QString& titleRegex = QStringLiteral(".")) const;
    // The first such window once it is visible; "" after `timeoutMs`.
    QString WaitForWindow(const QString& titleRegex, int timeoutMs = 10000) const;

    // Waits for the program to end by itself; false when it has not after
    // `timeoutMs`.
    bool WaitForExit(int timeoutMs);
    // How it ended: exit status and whether a signal or crash ended it.
    int ExitStatus() const;
    bool Crashed() const;
    QByteArray StandardError();
    // Ends it (SIGTERM, then SIGKILL) when still running.
    void Kill();

private:
    void RemoveConfigHome();

    const DesktopSession& m_desktop;
    QString m_programPath;
    QProcessEnvironment m_environment;  // SetEnvironment() only
    std::unique_ptr<QtTempFolder> m_configFolder;
    QString m_configHome;
    std::unique_ptr<QProcess> m_process;
};
