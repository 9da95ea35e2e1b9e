#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

#include "DesktopSession.h"
#include "QtTempFolder.h"

// A private D-Bus session bus; the accessibility bus is started on it when
// first asked for (its socket in a runtime folder of its own), and ends with
// it. Programs put on it are read as a screen reader reads them, through
// atspi_probe.py.
class AccessibilityBus {
public:
    bool Start();
    ~AccessibilityBus();
    QString Address() const { return m_address; }

    // What a program started with Expose() needs to be on this bus.
    void Expose(DesktopProgram& program) const;
    // Runs the probe on the program of `pid`; its output, nothing when it failed.
    std::optional<QString> Probe(const DesktopSession& desktop, qint64 pid,
                                 const QStringList& arguments) const;

private:
    QtTempFolder m_runtime;
    QProcess m_daemon;
    QString m_address;
};
