/*
 * Gives tests a private X display and runs programs on it. DesktopSession starts Xvfb on a free
 * display number, then openbox if asked, and offers xdotool, screenshots and direct Xlib queries
 * for looking at windows. DesktopProgram starts one program with that session's environment and a
 * new configuration folder, and finds its windows by process id. The session has to be started
 * before the program and to outlive the DesktopProgram, which refers to it.
 */
#include "DesktopSession.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

// Xlib's macros (Bool, None, Status...) clash with Qt's names: after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kDefaultFirstDisplay = 500;
constexpr int kDefaultLastDisplay = 599;
constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 5000;

// The range of display numbers to try, from OBTURON3_TEST_DISPLAYS.
std::pair<int, int> DisplayRange() {
    // "510-520" gives 510 to 520. Unset, a single number, words, or a reversed range such as "9-3"
    // all fall back to the default 500 to 599.
    const QString range = qEnvironmentVariable("OBTURON3_TEST_DISPLAYS");
    const QStringList bounds = range.split(QLatin1Char('-'));
    bool firstOk = false;
    bool lastOk = false;
    if (bounds.size() == 2) {
        const int first = bounds[0].trimmed().toInt(&firstOk);
        const int last = bounds[1].trimmed().toInt(&lastOk);
        if (firstOk && lastOk && first >= 0 && first <= last) return {first, last};
    }
    return {kDefaultFirstDisplay, kDefaultLastDisplay};
}

// An X server leaves a lock file and a socket named after its number. This only saves useless
// starts: another server can still take the number afterwards, which StartServer() then notices.
bool DisplayLooksTaken(int display) {
    return QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display));
}

// Children end with the test process, even when it crashes.
void EndWithParent(QProcess& process) {
    // The modifier runs in the child between fork and exec, so it has to be set before start(),
    // and the setting lasts through the exec. Linux ties the signal to the thread that created the
    // child, so that thread must live as long as the child should.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// A short-lived connection to the display, for reading window properties.
class XConnection {
public:
    // XOpenDisplay gives null when no server answers; callers check get() before they use anything
    // else here.
    explicit XConnection(const QString& display)
        : m_display(XOpenDisplay(display.toLocal8Bit().constData())) {}
    ~XConnection() {
        if (m_display != nullptr) XCloseDisplay(m_display);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return m_display; }

    // A property of 32-bit items (windows, cardinals); empty when absent.
    QList<unsigned long> Property(Window window, const char* name, Atom type) const {
        QList<unsigned long> values;
        const Atom property = XInternAtom(m_display, name, False);
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long rest = 0;
        unsigned char* data = nullptr;
        // The length 64 counts 32-bit units, so at most 64 items are read. A property of another
        // type than the one asked for yields no items and thus an empty list.
        if (XGetWindowProperty(m_display, window, property, 0, 64, False, type, &actualType,
                               &format, &count, &rest, &data) == Success &&
            data != nullptr) {
            // Xlib hands over 32-bit items as C longs, which take eight bytes each on 64-bit
            // Linux; reading them as 32-bit integers would give wrong values.
            if (format == 32) {
                const auto* items = reinterpret_cast<const unsigned long*>(data);
                for (unsigned long i = 0; i < count; ++i) values.append(items[i]);
            }
            XFree(data);
        }
        return values;
    }

private:
    Display* m_display;
};

// Ignores X errors of a window that went away meanwhile.
int IgnoreXError(Display*, XErrorEvent*) {
    // Xlib's default handler ends the whole process on such an error. The return value is ignored.
    return 0;
}

}  // namespace

DesktopSession::DesktopSession() : DesktopSession(Options{}) {}

DesktopSession::DesktopSession(Options options) : m_options(options) {}

DesktopSession::~DesktopSession() {
    Stop();
}

bool DesktopSession::Start() {
    if (Running()) return true;
    m_error.clear();
    const auto [first, last] = DisplayRange();
    for (int display = first; display <= last; ++display) {
        if (DisplayLooksTaken(display)) continue;
        if (StartServer(display)) break;
    }
    if (m_server == nullptr) {
        // An error set by StartServer(), such as Xvfb not being installed, says more than the
        // general message and is kept.
        if (m_error.isEmpty()) {
            m_error = QStringLiteral("no free display from :%1 to :%2").arg(first).arg(last);
        }
        return false;
    }
    if (m_options.windowManager && !StartWindowManager()) {
        // Ends the server too, so a failed start leaves nothing running. Stop() does not touch
        // m_error, so the reason remains readable.
        Stop();
        return false;
    }
    return true;
}

// Xvfb writes its display number on standard output (-displayfd 1) once it
// accepts connections, and ends at once when the display is taken.
bool DesktopSession::StartServer(int display) {
    auto server = std::make_unique<QProcess>();
    EndWithParent(*server);
    server->setProcessChannelMode(QProcess::SeparateChannels);
    server->setStandardErrorFile(QProcess::nullDevice());
    const QString screen = QStringLiteral("%1x%2x24").arg(m_options.width).arg(m_options.height);
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
                   QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   QStringLiteral("-noreset"), QStringLiteral("-displayfd"), QStringLiteral("1")});
    if (!server->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("Xvfb could not start: ") + server->errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray announced;
    // The number may arrive in pieces, and only the newline shows it is complete. The short waits
    // of 100 ms let the loop notice soon when the server has ended instead.
    while (!announced.contains('\n') && timer.elapsed() < kStartTimeoutMs) {
        if (server->state() != QProcess::Running) break;
        server->waitForReadyRead(100);
        announced += server->readAllStandardOutput();
    }
    if (!announced.contains('\n')) {
        // A server that is merely slow is still running and has to be ended before the next number
        // is tried.
        End(server);
        return false;  // taken meanwhile, or too slow: the next display
    }
    // Set only now that the server accepts connections: Environment() and each XConnection rely on
    // this name.
    m_display = QStringLiteral(":%1").arg(display);
    m_server = std::move(server);
    return true;
}

bool DesktopSession::StartWindowManager() {
    auto manager = std::make_unique<QProcess>();
    EndWithParent(*manager);
    manager->setProcessEnvironment(Environment());
    manager->setStandardOutputFile(QProcess::nullDevice());
    manager->setStandardErrorFile(QProcess::nullDevice());
    manager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("openbox could not start: ") + manager->errorString();
        return false;
    }
    // Stored before the wait because WindowManagerRunning() looks at the member. If the wait
    // fails, Start() calls Stop(), which ends this process.
    m_windowManager = std::move(manager);
    if (!WaitUntil([this] { return WindowManagerRunning(); }, kStartTimeoutMs)) {
        m_error = QStringLiteral("openbox did not take the screen");
        return false;
    }
    return true;
}

// A window manager that follows the desktop conventions names its check
// window on the root window, and the check window names itself back.
bool DesktopSession::WindowManagerRunning() const {
    if (m_windowManager == nullptr || m_windowManager->state() != QProcess::Running) return false;
    XConnection x(m_display);
    if (x.get() == nullptr) return false;
    const QList<unsigned long> check =
        x.Property(DefaultRootWindow(x.get()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.isEmpty()) return false;
    // The root window's property can outlast the manager that set it, and asking a vanished window
    // raises an X error. The handler applies to the whole process and stays in place after this
    // call.
    XSetErrorHandler(IgnoreXError);
    const QList<unsigned long> self =
        x.Property(check.first(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !self.isEmpty() && self.first() == check.first();
}

void DesktopSession::Stop() {
    // The window manager goes first, while its server is still there; the other way round it would
    // lose its connection instead of ending on request.
    End(m_windowManager);
    End(m_server);
    m_display.clear();
}

bool DesktopSession::Running() const {
    return m_server != nullptr && m_server->state() == QProcess::Running;
}

// Asks politely first and kills after five seconds without an end. The pointer is taken by
// reference and is null afterwards; a null one is accepted, so Stop() can be called at any time.
void DesktopSession::End(std::unique_ptr<QProcess>& process) {
    if (process == nullptr) return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();  // SIGTERM to its own pid
        if (!process->waitForFinished(kStopTimeoutMs)) {
            process->kill();
            process->waitForFinished(kStopTimeoutMs);
        }
    }
    process.reset();
}

// The caller may itself run offscreen or under Wayland, so the Qt platform is forced to xcb and
// the Wayland name removed; otherwise a program could open on the user's own desktop. XAUTHORITY
// goes as well, since it belongs to the caller's display.
QProcessEnvironment DesktopSession::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

// The status is -1 when the tool did not start, ran out of time or crashed; what it wrote before
// being killed is still returned. The limit applies to starting and to finishing separately.
// Trimming removes the final newline, so a window id can be passed on as it is.
QString DesktopSession::Run(const QString& program, const QStringList& arguments, int* status,
                            int timeoutMs) const {
    QProcess tool;
    EndWithParent(tool);
    tool.setProcessEnvironment(Environment());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    int result = -1;
    QByteArray output;
    if (tool.waitForStarted(timeoutMs)) {
        if (tool.waitForFinished(timeoutMs)) {
            if (tool.exitStatus() == QProcess::NormalExit) result = tool.exitCode();
        } else {
            tool.kill();
            tool.waitForFinished(kStopTimeoutMs);
        }
        output = tool.readAllStandardOutput();
    }
    if (status != nullptr) *status = result;
    return QString::fromLocal8Bit(output).trimmed();
}

QString DesktopSession::Xdotool(const QStringList& arguments, int* status) const {
    return Run(QStringLiteral("xdotool"), arguments, status);
}

bool DesktopSession::Screenshot(const QString& pngPath) const {
    int status = -1;
    Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), pngPath},
        &status);
    return status == 0 && QFile::exists(pngPath);
}

QString DesktopSession::ActiveWindow() const {
    int status = -1;
    const QString window = Xdotool({QStringLiteral("getactivewindow")}, &status);
    return status == 0 ? window : QString();
}

QString DesktopSession::WindowName(const QString& window) const {
    return Xdotool({QStringLiteral("getwindowname"), window});
}

// xdotool gives ids as decimal text; text that is no number becomes 0, for which the query fails
// and an empty rectangle is returned.
QRect DesktopSession::WindowGeometry(const QString& window) const {
    XConnection x(m_display);
    if (x.get() == nullptr) return {};
    XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes{};
    const Window id = window.toULong();
    if (XGetWindowAttributes(x.get(), id, &attributes) == 0) return {};
    int left = 0;
    int top = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which under a window manager is
    // usually its frame. Translating the window's own 0,0 to the root gives the place on the
    // screen.
    XTranslateCoordinates(x.get(), id, DefaultRootWindow(x.get()), 0, 0, &left, &top, &child);
    return QRect(left, top, attributes.width, attributes.height);
}

QRect DesktopSession::WindowFrame(const QString& window) const {
    const QRect client = WindowGeometry(window);
    if (client.isNull()) return client;
    XConnection x(m_display);
    if (x.get() == nullptr) return client;
    XSetErrorHandler(IgnoreXError);
    // Left, right, top, bottom widths of the decorations.
    const QList<unsigned long> extents =
        x.Property(window.toULong(), "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4) return client;
    // The widths are cast before the minus sign, as negating an unsigned long would wrap. For a
    // client of 400 by 300 at 100,100 and widths 1, 1, 20, 5, the frame lies at 99,80 and measures
    // 402 by 325.
    return client.adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]),
                           static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

// The condition is tested before the clock, so it is tried at least once even with a timeout of 0,
// and once more after the last pause.
bool DesktopSession::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition()) return true;
        if (timer.elapsed() >= timeoutMs) return false;
        Pause(50);
    }
}

void DesktopSession::Pause(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        // Events are processed between the short sleeps, so that windows and timers of the test
        // process itself keep working during a wait.
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
        QThread::msleep(std::min<qint64>(10, milliseconds - timer.elapsed() + 1));
    }
}

DesktopProgram::DesktopProgram(const DesktopSession& desktop, QString programPath)
    : m_desktop(desktop), m_programPath(std::move(programPath)) {}

// The program is ended before its folder goes, because its standard error is still being written
// there.
DesktopProgram::~DesktopProgram() {
    Kill();
    RemoveConfigHome();
}

void DesktopProgram::RemoveConfigHome() {
    m_configFolder.reset();
    m_configHome.clear();
}

void DesktopProgram::SetEnvironment(const QString& name, const QString& value) {
    // Takes effect at the next Start(); a program already running keeps the environment it was
    // given.
    m_environment.insert(name, value);
}

bool DesktopProgram::Start(const QStringList& arguments) {
    // A second Start() replaces the first run: the old program is ended and a new folder made, so
    // neither settings nor error output carry over.
    Kill();
    RemoveConfigHome();
    m_configFolder = std::make_unique<QtTempFolder>();
    m_configHome = m_configFolder->path();
    // The desktop's environment as it is now: it may start after this object.
    QProcessEnvironment environment = m_desktop.Environment();
    for (const QString& name : m_environment.keys()) {
        environment.insert(name, m_environment.value(name));
    }
    // Inserted last, so it also wins over an XDG_CONFIG_HOME given through SetEnvironment().
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    m_process = std::make_unique<QProcess>();
    EndWithParent(*m_process);
    m_process->setProcessEnvironment(environment);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(m_configHome + QStringLiteral("/stderr.txt"));
    m_process->start(m_programPath, arguments);
    // True means only that the process was launched; its window may come later, which is what
    // WaitForWindow() is for.
    return m_process->waitForStarted(10000);
}

qint64 DesktopProgram::Pid() const {
    return m_process != nullptr ? m_process->processId() : 0;
}

bool DesktopProgram::Running() const {
    return m_process != nullptr && m_process->state() == QProcess::Running;
}

QStringList DesktopProgram::Windows(const QString& titleRegex) const {
    if (!Running()) return {};
    // With --all a window must match both the process id and the title; xdotool otherwise accepts
    // either one, and windows of other programs could slip in.
    const QString found = m_desktop.Xdotool(
        {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
         QStringLiteral("--pid"), QString::number(Pid()), QStringLiteral("--name"), titleRegex});
    // Splitting an empty answer would give one empty string, which would look like a window;
    // SkipEmptyParts gives an empty list.
    return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString DesktopProgram::WaitForWindow(const QString& titleRegex, int timeoutMs) const {
    QString window;
    DesktopSession::WaitUntil(
        [&] {
            const QStringList windows = Windows(titleRegex);
            if (!windows.isEmpty()) window = windows.first();
            return !window.isEmpty();
        },
        timeoutMs);
    return window;
}

bool DesktopProgram::WaitForExit(int timeoutMs) {
    if (m_process == nullptr) return true;
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return m_process->state() == QProcess::NotRunning || m_process->waitForFinished(timeoutMs);
}

int DesktopProgram::ExitStatus() const {
    return m_process != nullptr ? m_process->exitCode() : -1;
}

bool DesktopProgram::Crashed() const {
    // Qt also reports an end by signal as a crash, so this can be true after Kill() if SIGTERM or
    // SIGKILL ended the program.
    return m_process != nullptr && m_process->exitStatus() == QProcess::CrashExit;
}

QByteArray DesktopProgram::StandardError() {
    QFile errors(m_configHome + QStringLiteral("/stderr.txt"));
    return errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
}

// The process object is kept, so ExitStatus() and Crashed() still answer afterwards.
void DesktopProgram::Kill() {
    if (m_process != nullptr && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}
