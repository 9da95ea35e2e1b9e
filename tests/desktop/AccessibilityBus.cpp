/*
 * Runs a private dbus-daemon and reads programs on it through a Python probe. Start must succeed
 * first, because it obtains the address that Expose and Probe hand to the processes they set up.
 */
#include "AccessibilityBus.h"

bool AccessibilityBus::Start() {
    if (!m_runtime.isValid()) return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    m_daemon.setProcessEnvironment(environment);
    // Without forking, the daemon stays the child that QProcess can stop. It prints its address on
    // standard output, where the lines below read it.
    m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) return false;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    return !m_address.isEmpty();
}

AccessibilityBus::~AccessibilityBus() {
    // Asks the daemon to end, and kills it after five seconds. This comes before the members are
    // destroyed, so the runtime folder outlives the daemon.
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
    m_daemon.waitForFinished(5000);
}

void AccessibilityBus::Expose(DesktopProgram& program) const {
    program.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", m_address);
    program.SetEnvironment("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

std::optional<QString> AccessibilityBus::Probe(const DesktopSession& desktop, qint64 pid,
                                               const QStringList& arguments) const {
    QProcess probe;
    QProcessEnvironment environment = desktop.Environment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
    probe.setProcessEnvironment(environment);
    // The system's Python, which has the GObject bindings.
    probe.start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(OBTURON3_ATSPI_PROBE), QString::number(pid)} + arguments);
    if (!probe.waitForFinished(15000)) {
        probe.kill();
        probe.waitForFinished();
        return std::nullopt;
    }
    // A crash or a nonzero exit code gives nothing, which keeps a failed probe distinct from one
    // that printed nothing.
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(probe.readAllStandardOutput());
}
